#pragma once
// A content file that cannot be loaded: names the file and the place in it, such as
// "scenes/Launch.json: nodes[0].components[1].fields.speed: expected Number, got string".
#include <stdexcept>
#include <string>

namespace stalwyn::reflect {

class ContentError : public std::runtime_error {
public:
    /// `place` is a path into the document ("nodes[0].children[2].tag"), a "line L, column C" for
    /// syntax errors, or empty when the problem is the file as a whole.
    ContentError(std::string file, std::string place, const std::string& problem);

    const std::string& file() const { return file_; }
    const std::string& place() const { return place_; }

private:
    std::string file_;
    std::string place_;
};

}  // namespace stalwyn::reflect
