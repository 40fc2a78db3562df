#include "platform/reflect/ContentError.h"

namespace stalwyn::reflect {

namespace {
std::string Compose(const std::string& file, const std::string& place, const std::string& problem) {
    std::string text = file.empty() ? std::string("<content>") : file;
    if (!place.empty()) text += ": " + place;
    return text + ": " + problem;
}
}  // namespace

ContentError::ContentError(std::string file, std::string place, const std::string& problem)
    : std::runtime_error(Compose(file, place, problem)),
      file_(std::move(file)),
      place_(std::move(place)) {}

}  // namespace stalwyn::reflect
