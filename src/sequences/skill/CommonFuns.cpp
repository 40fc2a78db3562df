#include "sequences/skill/CommonFuns.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/device/Console.h"
#include "platform/timeline/TimelineAsset.h"
#include "sequences/skill/effects/ParticleSystemClip.h"
#include "sequences/skill/effects/ParticleSystemTrack.h"

namespace stalwyn {

namespace {

// Plain digits for decimal exponents -4 to 14; exponent form from 1E-05 down and 1E+15 up.
constexpr int kLowestPlainExponent = -4;
constexpr int kFirstExponentForm = 15;

template <class F>
void AppendGeneral(std::string& out, F value) {
    if (std::isnan(value)) {
        out.append("0/0");
        return;
    }
    if (std::isinf(value)) {
        out.append(value < 0 ? "-1/0" : "1/0");
        return;
    }
    if (value == 0) {  // both zeros
        out.push_back('0');
        return;
    }
    // Shortest round-trip digits in scientific form: [-]d[.ddd]e±xx.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const char* p = buffer;
    const char* end = result.ptr;
    if (*p == '-') {
        out.push_back('-');
        ++p;
    }
    char digits[32];
    int count = 0;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') digits[count++] = *p;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);

    if (exponent < kLowestPlainExponent || exponent >= kFirstExponentForm) {
        out.push_back(digits[0]);
        if (count > 1) {
            out.push_back('.');
            out.append(digits + 1, count - 1);
        }
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) out.push_back('0');
        out.append(std::to_string(magnitude));
        return;
    }
    if (exponent < 0) {
        out.append("0.");
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out.append(digits, count);
        return;
    }
    const int whole = exponent + 1;
    if (count <= whole) {
        out.append(digits, count);
        out.append(static_cast<size_t>(whole - count), '0');
        return;
    }
    out.append(digits, whole);
    out.push_back('.');
    out.append(digits + whole, count - whole);
}

double Round3(float value) {
    // nearbyint rounds exact halves to the even neighbour in the default rounding mode.
    return std::nearbyint(static_cast<double>(value) * 1000.0) / 1000.0;
}

// A double as a float; beyond the float range it becomes the infinity of its sign.
float ToFloat(double value) {
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

int32_t CeilSaturated(float value) {
    if (std::isnan(value)) return 0;
    const double up = std::ceil(static_cast<double>(value));
    if (up >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (up <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(up);
}

}  // namespace

void CommonFuns::AppendNumber(std::string& out, double value) { AppendGeneral(out, value); }
void CommonFuns::AppendNumber(std::string& out, float value) { AppendGeneral(out, value); }
void CommonFuns::AppendDecimal3(std::string& out, float value) { AppendGeneral(out, Round3(value)); }

void CommonFuns::AppendQuoted(std::string& out, std::string_view text) {
    out.push_back('"');
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        switch (ch) {
            case '\\': out.append("\\\\"); break;
            case '"': out.append("\\\""); break;
            case '\n': out.append("\\n"); break;
            case '\r': out.append("\\r"); break;
            case '\t': out.append("\\t"); break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    // Always three digits, so a digit after it is not read into the escape.
                    const char escaped[] = {'\\', static_cast<char>('0' + byte / 100),
                                            static_cast<char>('0' + byte / 10 % 10), static_cast<char>('0' + byte % 10)};
                    out.append(escaped, sizeof escaped);
                } else {
                    out.push_back(ch);
                }
        }
    }
    out.push_back('"');
}

void CommonFuns::AppendVet3Array(std::string& out, Vector3 v) {
    out.push_back('{');
    AppendDecimal3(out, v.x);
    out.append(", ");
    AppendDecimal3(out, v.y);
    out.append(", ");
    AppendDecimal3(out, v.z);
    out.push_back('}');
}

void CommonFuns::AppendVetXYZ(std::string& out, Vector3 v) {
    out.append("{x = ");
    AppendDecimal3(out, v.x);
    out.append(", y = ");
    AppendDecimal3(out, v.y);
    out.append(", z = ");
    AppendDecimal3(out, v.z);
    out.push_back('}');
}

void CommonFuns::AppendVet3Str(std::string& out, Vector3 v) {
    out.push_back('"');
    AppendDecimal3(out, v.x);
    out.push_back(',');
    AppendDecimal3(out, v.y);
    out.push_back(',');
    AppendDecimal3(out, v.z);
    out.push_back('"');
}

void CommonFuns::AppendVet2Array(std::string& out, Vector2 v) {
    out.push_back('{');
    AppendDecimal3(out, v.x);
    out.append(", ");
    AppendDecimal3(out, v.y);
    out.push_back('}');
}

std::string CommonFuns::ConvertLuaVet3ArrayStr(Vector3 v) {
    std::string out;
    AppendVet3Array(out, v);
    return out;
}

std::string CommonFuns::ConvertLuaVetXYZStr(Vector3 v) {
    std::string out;
    AppendVetXYZ(out, v);
    return out;
}

std::string CommonFuns::ConvertLuaVet3ToStr(Vector3 v) {
    std::string out;
    AppendVet3Str(out, v);
    return out;
}

std::string CommonFuns::ConvertLuaVet2ArrayStr(Vector2 v) {
    std::string out;
    AppendVet2Array(out, v);
    return out;
}

int32_t CommonFuns::TimeToIntMS(double seconds) { return CeilSaturated(ToFloat(seconds * 1000.0)); }

int32_t CommonFuns::ToInt(double value) { return CeilSaturated(ToFloat(value)); }

std::string CommonFuns::GetPathOutExt(std::string_view path) {
    const size_t dot = path.rfind('.');
    return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

std::string CommonFuns::FormatNumber(double value) {
    std::string out;
    AppendNumber(out, value);
    return out;
}

std::string CommonFuns::FormatNumber(float value) {
    std::string out;
    AppendNumber(out, value);
    return out;
}

std::string CommonFuns::FormatDecimal3(float value) {
    std::string out;
    AppendDecimal3(out, value);
    return out;
}

std::string CommonFuns::QuoteText(std::string_view text) {
    std::string out;
    AppendQuoted(out, text);
    return out;
}

engine::TrackAsset* CommonFuns::DuplicateParticleTrack(engine::TimelineAsset* timeline,
                                                       engine::PlayableDirector* director,
                                                       const engine::PlayableAsset* sourceAsset) {
    if (timeline == nullptr || director == nullptr || sourceAsset == nullptr) {
        engine::Console::LogError("参数无效");
        return nullptr;
    }
    engine::TrackAsset* source = nullptr;
    for (const auto& output : timeline->outputs()) {
        for (const auto& clip : output.sourceObject->clips)
            if (clip.asset.get() == sourceAsset) {
                source = output.sourceObject;
                break;
            }
        if (source) break;
    }
    if (source == nullptr) {
        engine::Console::LogError("未找到匹配的粒子轨道");
        return nullptr;
    }
    auto track = std::make_shared<engine::TrackAsset>(source->name() + "_Mirror", source->typePtr());
    engine::TrackAsset* mirror = source->parent() ? source->parent()->AddChild(track) : timeline->AddTrack(track);
    if (mirror == nullptr) return nullptr;
    for (size_t i = 0; i < source->clips.size(); ++i) {
        const engine::TimelineClip& from = source->clips[i];
        engine::TimelineClip& to = ParticleSystemTrack::CreateClip(*mirror);
        to.start = from.start;
        to.duration = from.duration;
        to.displayName = from.displayName;
        // A clip of another kind on the track has no effect fields to copy.
        const auto fromEffect = std::dynamic_pointer_cast<ParticleSystemClip>(from.asset);
        const auto toEffect = std::dynamic_pointer_cast<ParticleSystemClip>(to.asset);
        if (fromEffect && toEffect) fromEffect->CopyFieldsTo(*toEffect);
    }
    engine::Console::Log("复制轨道成功: " + source->name() + " -> " + mirror->name());
    return mirror;
}

}  // namespace stalwyn
