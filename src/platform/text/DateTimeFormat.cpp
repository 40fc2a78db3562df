// Custom and standard date and time format strings of DateTime (invariant culture).
#include <string>
#include <string_view>

#include "platform/text/DateTime.h"
#include "platform/text/FormatError.h"

namespace stalwyn::text {
namespace {

constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};
constexpr const char* kMonthAbbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kDayAbbreviations[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

[[noreturn]] void BadFormat() {
    throw FormatError("Input string was not in a correct format.");
}

void AppendDigits(std::string& out, int value, int minDigits) {
    char buf[16];
    int n = 0;
    do {
        buf[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = n; i < minDigits; ++i) out += '0';
    while (n > 0) out += buf[--n];
}

size_t RepeatCount(std::string_view format, size_t pos) {
    size_t end = pos + 1;
    while (end < format.size() && format[end] == format[pos]) ++end;
    return end - pos;
}

// Copies a quoted literal starting after the opening quote; returns the characters used,
// including both quotes.
size_t AppendQuoted(std::string& out, std::string_view format, size_t pos) {
    const char quote = format[pos];
    size_t i = pos + 1;
    while (i < format.size()) {
        const char ch = format[i++];
        if (ch == quote) return i - pos;
        if (ch == '\\') {
            if (i >= format.size()) BadFormat();
            out += format[i++];
        } else {
            out += ch;
        }
    }
    BadFormat();
}

std::string_view StandardPattern(char ch) {
    switch (ch) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M':
            return "MMMM dd";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            BadFormat();
    }
}

void AppendCustom(std::string& out, const DateTime& t, std::string_view format) {
    size_t i = 0;
    while (i < format.size()) {
        const char ch = format[i];
        size_t len = 1;
        switch (ch) {
            case 'y': {
                len = RepeatCount(format, i);
                if (len <= 2) {
                    AppendDigits(out, t.Year() % 100, static_cast<int>(len));
                } else {
                    AppendDigits(out, t.Year(), static_cast<int>(len));
                }
                break;
            }
            case 'M': {
                len = RepeatCount(format, i);
                if (len <= 2) {
                    AppendDigits(out, t.Month(), static_cast<int>(len));
                } else {
                    out += (len == 3 ? kMonthAbbreviations : kMonthNames)[t.Month() - 1];
                }
                break;
            }
            case 'd': {
                len = RepeatCount(format, i);
                if (len <= 2) {
                    AppendDigits(out, t.Day(), static_cast<int>(len));
                } else {
                    out += (len == 3 ? kDayAbbreviations : kDayNames)[t.DayOfWeek()];
                }
                break;
            }
            case 'h': {
                len = RepeatCount(format, i);
                const int hour12 = t.Hour() % 12 == 0 ? 12 : t.Hour() % 12;
                AppendDigits(out, hour12, len < 2 ? 1 : 2);
                break;
            }
            case 'H':
            case 'm':
            case 's': {
                len = RepeatCount(format, i);
                const int value = ch == 'H' ? t.Hour() : ch == 'm' ? t.Minute() : t.Second();
                AppendDigits(out, value, len < 2 ? 1 : 2);
                break;
            }
            case 'f':
            case 'F': {
                len = RepeatCount(format, i);
                if (len > 7) BadFormat();
                // Seven fraction digits exist; those below the millisecond are zero.
                int digits = static_cast<int>(len);
                int fraction = t.Millisecond();
                if (digits < 3) {
                    for (int k = digits; k < 3; ++k) fraction /= 10;
                }
                int zerosAfter = digits > 3 ? digits - 3 : 0;
                if (ch == 'F') {
                    if (zerosAfter > 0) {
                        zerosAfter = 0;
                        digits = 3;
                    }
                    while (digits > 0 && fraction % 10 == 0) {
                        fraction /= 10;
                        --digits;
                    }
                    if (digits == 0) {
                        if (!out.empty() && out.back() == '.') out.pop_back();
                        break;
                    }
                }
                AppendDigits(out, fraction, digits - zerosAfter);
                out.append(static_cast<size_t>(zerosAfter), '0');
                break;
            }
            case 't': {
                len = RepeatCount(format, i);
                const char* designator = t.Hour() < 12 ? "AM" : "PM";
                if (len == 1) {
                    out += designator[0];
                } else {
                    out += designator;
                }
                break;
            }
            case 'z':
            case 'K':
            case 'g':
                // Zone offsets and eras need a zone this value does not carry.
                BadFormat();
            case ':':
                out += ':';
                break;
            case '/':
                out += '/';
                break;
            case '\'':
            case '"':
                len = AppendQuoted(out, format, i);
                break;
            case '%': {
                if (i + 1 >= format.size() || format[i + 1] == '%') BadFormat();
                AppendCustom(out, t, format.substr(i + 1, 1));
                len = 2;
                break;
            }
            case '\\':
                if (i + 1 >= format.size()) BadFormat();
                out += format[i + 1];
                len = 2;
                break;
            default:
                out += ch;
                break;
        }
        i += len;
    }
}

}  // namespace

void DateTime::AppendTo(std::string& out, std::string_view format) const {
    if (format.empty()) format = "G";
    if (format.size() == 1) format = StandardPattern(format[0]);
    AppendCustom(out, *this, format);
}

}  // namespace stalwyn::text
