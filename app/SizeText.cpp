/*
 * Formats a byte count with a unit picked by magnitude: 104857 bytes still reads "102.4 KiB",
 * while 104858 switches to "0.1 MiB".
 */
#include "SizeText.h"

#include <cstdio>

namespace stalwyn::host {

std::string UpdateSizeText(int64_t bytes) {
    char text[32];
    const double b = double(bytes);
    if (bytes < 1024)
        std::snprintf(text, sizeof text, "%lld bytes", static_cast<long long>(bytes));
    else if (b < 0.1 * 1024.0 * 1024.0)
        std::snprintf(text, sizeof text, "%.1f KiB", b / 1024.0);
    else
        std::snprintf(text, sizeof text, "%.1f MiB", b / (1024.0 * 1024.0));
    return text;
}

}  // namespace stalwyn::host
