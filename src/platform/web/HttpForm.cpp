/*
 * Collects form parts and frames them as one multipart/form-data body. AddField and AddFile only
 * store parts; Encode does the work, drawing a boundary, then writing each part's headers, a blank
 * line and its data between boundary lines. Encode leaves the form unchanged, so it can be called
 * again and draws its boundary afresh.
 */
#include "platform/web/HttpForm.h"

#include <algorithm>
#include <random>
#include <string_view>

namespace stalwyn::web {

namespace {

// Names and file names sit inside quoted header parameters: a quote or a line break in them
// would end the parameter or the header, so they are percent-escaped as browsers do.
std::string QuoteParameter(std::string_view text) {
    std::string out;
    // Only a first guess, as an escape turns one character into three: a"b becomes a%22b.
    out.reserve(text.size());
    for (char c : text) {
        if (c == '"')
            out += "%22";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out += c;
    }
    return out;
}

std::string RandomBoundary() {
    // One engine per thread, seeded on that thread's first call, so concurrent encodes share no
    // state.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string boundary = "----StalwynFormBoundary";
    for (int i = 0; i < 24; ++i) boundary += kDigits[random() % 16];
    return boundary;
}

bool Contains(const std::vector<uint8_t>& data, std::string_view needle) {
    return std::search(data.begin(), data.end(), needle.begin(), needle.end()) != data.end();
}

void Append(std::vector<uint8_t>& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

void HttpForm::AddField(std::string name, std::string value) {
    parts_.push_back({std::move(name),
                      std::vector<uint8_t>(value.begin(), value.end()),
                      false,
                      {},
                      "text/plain; charset=utf-8"});
}

void HttpForm::AddFile(std::string name, std::vector<uint8_t> data, std::string fileName,
                       std::string contentType) {
    parts_.push_back(
        {std::move(name), std::move(data), true, std::move(fileName), std::move(contentType)});
}

HttpForm::Encoded HttpForm::Encode() const {
    std::string boundary;
    // A part holding the boundary in its data could be cut short by the reader, so a new one is
    // drawn until none does; a form without parts passes at once.
    do {
        boundary = RandomBoundary();
    } while (std::any_of(parts_.begin(), parts_.end(),
                         [&](const Part& p) { return Contains(p.data, boundary); }));

    Encoded encoded;
    encoded.contentType = "multipart/form-data; boundary=" + boundary;
    auto& out = encoded.body;
    for (const auto& part : parts_) {
        Append(out, "--" + boundary + "\r\n");
        std::string disposition =
            "Content-Disposition: form-data; name=\"" + QuoteParameter(part.name) + "\"";
        if (part.isFile) disposition += "; filename=\"" + QuoteParameter(part.fileName) + "\"";
        Append(out, disposition + "\r\n");
        if (!part.contentType.empty()) Append(out, "Content-Type: " + part.contentType + "\r\n");
        Append(out, "\r\n");
        out.insert(out.end(), part.data.begin(), part.data.end());
        // This line break belongs to the delimiter that follows, not to the data, so binary data
        // keeps its exact bytes.
        Append(out, "\r\n");
    }
    // The two trailing dashes mark the end; an empty form's body is this line alone.
    Append(out, "--" + boundary + "--\r\n");
    return encoded;
}

}  // namespace stalwyn::web
