#pragma once
// The library's text results: a pointer cell the library fills with a buffer of its own.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stalwyn::detail {

/// Runs call(cell) and returns the text it stored, or nullopt when its length is 0 or less; the
/// buffer is freed with nurvofs_Free in every case.
template <class Call>
std::optional<std::string> TakeNativeText(Call&& call);

/// Parses a JSON array of strings; throws on anything else.
std::vector<std::string> ParseStringArray(const std::string& text);

}  // namespace stalwyn::detail

#include "patching/native/NurvoFSDLL.h"

namespace stalwyn::detail {

template <class Call>
std::optional<std::string> TakeNativeText(Call&& call) {
    char* cell = nullptr;
    struct Release {
        char*& p;
        ~Release() {
            if (p) NurvoFSDLL::nurvofs_Free(p);
        }
    } release{cell};
    const int64_t length = call(&cell);
    if (length <= 0 || cell == nullptr) return std::nullopt;
    return std::string(cell, static_cast<size_t>(length));
}

}  // namespace stalwyn::detail
