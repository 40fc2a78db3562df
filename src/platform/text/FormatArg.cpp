#include "platform/text/FormatArg.h"

#include "platform/text/NumberFormat.h"

namespace stalwyn::text {

void FormatArg::AppendTo(std::string& out, std::string_view format) const {
    switch (kind_) {
        case Kind::Null:
            return;
        case Kind::Signed:
            AppendSigned(out, i_, width_, format);
            return;
        case Kind::Unsigned:
            AppendUnsigned(out, u_, width_, format);
            return;
        case Kind::Float:
            AppendFloat(out, f_, format);
            return;
        case Kind::Double:
            AppendDouble(out, d_, format);
            return;
        case Kind::Bool:
            out += b_ ? "True" : "False";
            return;
        case Kind::Char:
            out += c_;
            return;
        case Kind::String:
            out += s_;
            return;
        case Kind::Date:
            t_.AppendTo(out, format);
            return;
    }
}

}  // namespace stalwyn::text
