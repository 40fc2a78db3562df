#pragma once
// A multipart/form-data body, built in memory. Parts go out in the order they were added. Text
// fields are UTF-8 plain text; file parts carry a file name and the content type given, or no
// "Content-Type" line at all when none is given.
#include <cstdint>
#include <string>
#include <vector>

namespace stalwyn::web {

class HttpForm {
public:
    struct Part {
        std::string name;
        std::vector<uint8_t> data;
        bool isFile = false;
        std::string fileName;
        std::string contentType;
    };

    /// The body and the "Content-Type" header value that names its boundary.
    struct Encoded {
        std::string contentType;
        std::vector<uint8_t> body;
    };

    void AddField(std::string name, std::string value);
    void AddFile(std::string name, std::vector<uint8_t> data, std::string fileName,
                 std::string contentType = {});

    const std::vector<Part>& parts() const { return parts_; }
    bool empty() const { return parts_.empty(); }

    /// Picks a boundary that occurs in no part and frames every part with it.
    Encoded Encode() const;

private:
    std::vector<Part> parts_;
};

}  // namespace stalwyn::web
