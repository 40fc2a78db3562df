#include "platform/text/Format.h"

#include "platform/text/Utf16.h"

namespace stalwyn::text {
namespace {

// Indices and widths stop here, so a malformed item cannot ask for a huge padding.
constexpr int kLimit = 1000000;

[[noreturn]] void BadFormat() {
    throw FormatError("Input string was not in a correct format.");
}

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

}  // namespace

void FormatTo(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    const size_t len = format.size();
    size_t pos = 0;
    while (true) {
        // Literal text up to the next item.
        size_t runStart = pos;
        bool item = false;
        while (pos < len) {
            const char ch = format[pos];
            if (ch != '{' && ch != '}') {
                ++pos;
                continue;
            }
            out.append(format, runStart, pos - runStart);
            ++pos;
            if (pos < len && format[pos] == ch) {
                out += ch;
                ++pos;
                runStart = pos;
                continue;
            }
            if (ch == '}') BadFormat();
            item = true;
            break;
        }
        if (!item) {
            out.append(format, runStart, len - runStart);
            return;
        }

        // Index.
        if (pos >= len || !IsDigit(format[pos])) BadFormat();
        int index = 0;
        while (pos < len && IsDigit(format[pos])) {
            index = index * 10 + (format[pos++] - '0');
            if (index >= kLimit) BadFormat();
        }
        while (pos < len && format[pos] == ' ') ++pos;

        // Alignment.
        bool leftAlign = false;
        int width = 0;
        if (pos < len && format[pos] == ',') {
            ++pos;
            while (pos < len && format[pos] == ' ') ++pos;
            if (pos < len && format[pos] == '-') {
                leftAlign = true;
                ++pos;
            }
            if (pos >= len || !IsDigit(format[pos])) BadFormat();
            while (pos < len && IsDigit(format[pos])) {
                width = width * 10 + (format[pos++] - '0');
                if (width >= kLimit) BadFormat();
            }
            while (pos < len && format[pos] == ' ') ++pos;
        }

        // Format specifier: everything up to the closing brace, which it cannot contain.
        std::string_view spec;
        if (pos < len && format[pos] == ':') {
            const size_t start = ++pos;
            while (pos < len && format[pos] != '}') {
                if (format[pos] == '{') BadFormat();
                ++pos;
            }
            spec = format.substr(start, pos - start);
        }
        if (pos >= len || format[pos] != '}') BadFormat();
        ++pos;

        if (static_cast<size_t>(index) >= args.size()) {
            throw FormatError(
                "Index (zero based) must be greater than or equal to zero and less than the size "
                "of the argument list.");
        }
        if (width == 0) {
            args[static_cast<size_t>(index)].AppendTo(out, spec);
            continue;
        }
        const size_t itemStart = out.size();
        args[static_cast<size_t>(index)].AppendTo(out, spec);
        const size_t units = Utf16Length(std::string_view(out).substr(itemStart));
        if (units < static_cast<size_t>(width)) {
            const size_t padding = static_cast<size_t>(width) - units;
            if (leftAlign) {
                out.append(padding, ' ');
            } else {
                out.insert(itemStart, padding, ' ');
            }
        }
    }
}

}  // namespace stalwyn::text
