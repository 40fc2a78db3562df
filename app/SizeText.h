#pragma once
// Sizes as the host's progress lines show them.
#include <cstdint>
#include <string>

namespace stalwyn::host {

/// Bytes below 1 KiB, KiB below 0.1 MiB (where a MiB figure would read 0.0), MiB above.
std::string UpdateSizeText(int64_t bytes);

}  // namespace stalwyn::host
