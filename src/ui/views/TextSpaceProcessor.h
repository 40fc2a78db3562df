#pragma once
// Puts a fixed-size space tag around the numbers of a UTF-8 text ("numspace" of rich text
// fields): a number is a run of ASCII digits, extended by ":MM" and ":MM:SS" time parts of exactly
// two digits and by one decimal part. The tag goes on a side only where the neighbour there is
// neither a digit nor Chinese punctuation.
#include <string>
#include <string_view>

namespace stalwyn {

class TextSpaceProcessor {
public:
    explicit TextSpaceProcessor(int size);
    std::string Process(std::string_view text) const;
    const std::string& spaceTag() const { return _spaceTag; }

    /// The end of the number segment starting at `start` (start itself when no digit is there).
    static size_t TryMatchSegment(std::string_view text, size_t start);
    /// Neither an ASCII digit nor one of the Chinese punctuation marks.
    static bool IsValidNeighbour(char32_t c);

private:
    std::string _spaceTag;
};

}  // namespace stalwyn
