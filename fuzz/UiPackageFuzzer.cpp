// UI packages from downloaded content: the JSON source, the packed package, the text blocks of
// its objects and rich text. A bad input is a std::runtime_error (PackageSourceError,
// PackageFormatError) or is read as far as it goes, never a crash or another error; a source
// that reads reads again the same.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/ui/package/PackageCodec.h"
#include "platform/ui/package/PackageSource.h"
#include "platform/ui/text/ObjectBuffer.h"
#include "platform/ui/text/RichText.h"
#include "platform/ui/text/TextObjectSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const auto package = stalwyn::ui::ParsePackageSource(text);
        const auto again = stalwyn::ui::ParsePackageSource(text);
        FUZZ_CHECK(package.name == again.name && package.items.size() == again.items.size());
    } catch (const stalwyn::ui::PackageSourceError&) {
    }
    try {
        const auto decoded = stalwyn::ui::DecodePackage(std::vector<uint8_t>(data, data + size));
        (void)decoded;
    } catch (const std::runtime_error&) {
    }
    try {
        stalwyn::ui::ObjectBuffer buffer(std::span<const uint8_t>(data, size), nullptr);
        const auto settings = stalwyn::ui::TextObjectSetup::ReadTextBlock(buffer, {});
        (void)settings;
    } catch (const std::runtime_error&) {
    }
    std::u16string source;
    for (size_t i = 0; i + 1 < size; i += 2) source.push_back(char16_t(data[i] | (data[i + 1] << 8)));
    const auto rich = stalwyn::ui::RichText::Parse(source, stalwyn::ui::TextFormat{});
    (void)rich;
    return 0;
}
