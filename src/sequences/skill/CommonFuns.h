#pragma once
// The formats of the Lua fragments skill clips export for the game's skill configuration.
//
// Numbers. The general format is the shortest decimal text that reads back to the same value
// (for a 32-bit float, the same float), with a full stop, no thousands separators, no trailing
// zeros and no point for whole values: 1, 0.5, -2.25, 0.0001, 100000000000000. A value whose
// decimal exponent is -5 or below, or 15 or above, is written in exponent form: the shortest
// digits with one before the point, "E", the exponent's sign and at least two exponent digits
// (1E-05, 1.5E+15, -2.5E-07, 1E+100). Negative zero is written 0. Values that are no number have
// no Lua literal: they are written as the expressions 0/0, 1/0 and -1/0, which Lua reads as NaN
// and the infinities.
// The 3-decimal format widens a float to double, multiplies by 1000, rounds to the nearest
// integer with exact halves going to the even neighbour, divides by 1000 and writes the general
// format of that double.
//
// Texts written inside double quotes are escaped for Lua only where they would otherwise end the
// string or break the file (backslash, double quote, control characters); every other byte, UTF-8
// included, is written unchanged, so ordinary names and paths come out as authored.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/MathTypes.h"

namespace stalwyn {

namespace engine {
class PlayableAsset;
class PlayableDirector;
class TimelineAsset;
class TrackAsset;
}  // namespace engine

struct CommonFuns {
    /// {x, y, z} with 3-decimal numbers, separated by a comma and a space.
    static std::string ConvertLuaVet3ArrayStr(Vector3 v);
    /// {x = x, y = y, z = z} with 3-decimal numbers.
    static std::string ConvertLuaVetXYZStr(Vector3 v);
    /// "x,y,z" with 3-decimal numbers, in double quotes.
    static std::string ConvertLuaVet3ToStr(Vector3 v);
    static std::string ConvertLuaVet3ToStr(const Color& c) { return ConvertLuaVet3ToStr(Vector3(c.r, c.g, c.b)); }
    /// {x, y} with 3-decimal numbers.
    static std::string ConvertLuaVet2ArrayStr(Vector2 v);
    static std::string ConvertLuaBoolStr(bool value) { return value ? "true" : "false"; }
    /// Whole milliseconds: the ceiling of seconds * 1000 taken as a 32-bit float. Values beyond
    /// the 32-bit range saturate; no number gives 0.
    static int32_t TimeToIntMS(double seconds);
    /// The ceiling of the value taken as a 32-bit float, saturating as TimeToIntMS.
    static int32_t ToInt(double value);
    /// The text before its last full stop (which may lie in a folder name); unchanged without one.
    static std::string GetPathOutExt(std::string_view path);
    /// The skill editor's mirror copy of an effect track: the track holding a clip of
    /// `sourceAsset` gets a sibling of its kind named "<name>_Mirror" with one effect clip per
    /// clip (start, duration, name and authoring fields copied). None, with an engine error line,
    /// when an argument is missing or no track holds the clip.
    static engine::TrackAsset* DuplicateParticleTrack(engine::TimelineAsset* timeline,
                                                      engine::PlayableDirector* director,
                                                      const engine::PlayableAsset* sourceAsset);

    /// The general number format of a double, and of a float (shortest for the float).
    static std::string FormatNumber(double value);
    static std::string FormatNumber(float value);
    /// The 3-decimal format.
    static std::string FormatDecimal3(float value);
    /// A text in double quotes, escaped as above.
    static std::string QuoteText(std::string_view text);

    // The same, appended to a buffer (what fragment writers use).
    static void AppendNumber(std::string& out, double value);
    static void AppendNumber(std::string& out, float value);
    static void AppendDecimal3(std::string& out, float value);
    static void AppendQuoted(std::string& out, std::string_view text);
    static void AppendVet3Array(std::string& out, Vector3 v);
    static void AppendVetXYZ(std::string& out, Vector3 v);
    static void AppendVet3Str(std::string& out, Vector3 v);
    static void AppendVet2Array(std::string& out, Vector2 v);
};

}  // namespace stalwyn
