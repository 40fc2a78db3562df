#include "platform/device/LogLineBound.h"

namespace stalwyn::engine {

std::string_view BoundLogText(std::string_view text, std::string& storage, size_t limit) {
    if (text.size() <= limit) return text;
    size_t kept = limit;
    // Back over the continuation bytes of a UTF-8 sequence the bound splits.
    while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80) --kept;
    storage.assign(text.substr(0, kept));
    storage += " [cut: ";
    storage += std::to_string(text.size() - kept);
    storage += " more bytes]";
    return storage;
}

}  // namespace stalwyn::engine
