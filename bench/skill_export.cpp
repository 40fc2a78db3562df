// The Lua fragments of a skill's clips, as the skill editor writes its configuration.
//
// Export: a 1000-clip skill (hook-bone motion, light settings, impulse and dialogue clips in
// turn, with numbers of every size the editor writes) whose clips each export their fragment
// through LuaFragment and CommonFuns, gathered into one configuration text, against the same text
// written straight into one string with std::to_chars for the numbers (goal: at most twice).
// Both sides are checked to give the same text before measuring. Allocations per export are
// reported.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sequences/skill/CommonFuns.h"
#include "sequences/skill/LuaFragment.h"
#include "support/CountAllocations.h"

using namespace stalwyn;

namespace {

// The clip shapes take turns, so this makes 250 clips of each of the four shapes.
constexpr int kClips = 1000;

// An empty bone path means that its field is left out of the text. isBeforeY is written only when
// true, while the other two flags are written either way.
struct HookBone {
    Vector3 offset;
    std::string ownBonePath, enemyBonePath;
    bool isLockFirstFrame, isEndReset, isBeforeY;
    Vector2 spacingScale;
};
struct Light {
    Vector3 eulerAngles;
    Color lightColor;
    float lightIntensity, shadowDarker;
};
struct Impulse {
    Vector3 amplitude, frequency;
    bool x, y, z;
};
// The shape picks the one part that gets written: 0 hook, 1 light, 2 impulse, 3 dialogueID. The
// other parts are filled in too but don't reach the text.
struct Clip {
    int shape;
    HookBone hook;
    Light light;
    Impulse impulse;
    std::string dialogueID;
};

// Each value depends only on the clip's index, so both writers get the same input on every run.
std::vector<Clip> MakeSkill() {
    std::vector<Clip> clips(kClips);
    for (int i = 0; i < kClips; ++i) {
        Clip& c = clips[i];
        c.shape = i % 4;
        const float f = static_cast<float>(i);
        // Clip 0 gets -0.0 as its offset's y, which exercises the negative zero handling in Num.
        // Of the hook clips, those whose index divides by 8 carry an enemy path, so both outcomes
        // of that optional field occur.
        c.hook = {{f * 0.0625f, -f / 7.0f, 2.0005f + f}, "S_R_Hand", i % 8 ? "" : "Point001/skillCameraPoint",
                  i % 2 == 0, i % 3 == 0, i % 5 == 0, {1.0f + f / 1000.0f, 0.5f}};
        c.light = {{35.0f + f / 3.0f, -120.25f, 0.0f}, {1.0f, 0.9f - f / 5000.0f, 0.75f, 1.0f}, 1.0f + f / 9.0f, 0.35f};
        c.impulse = {{0.1f * f, 0.25f, 0.0f}, {12.5f, 30.0f + f, 0.125f}, i % 2 == 1, true, false};
        c.dialogueID = std::to_string(1000 + i);
    }
    return clips;
}

// The clips' own exports, as the track classes write them.
std::string ExportLua(const Clip& c) {
    // The order of the calls is the order of the fields in the text, so it must stay in step with
    // ReferenceSkill or the comparison in Skill fails.
    LuaFragment f;
    switch (c.shape) {
        case 0:
            f.Vec3Array("offset", c.hook.offset);
            if (!c.hook.ownBonePath.empty()) f.Text("ownPath", c.hook.ownBonePath);
            if (!c.hook.enemyBonePath.empty()) f.Text("enemyPath", c.hook.enemyBonePath);
            f.Bool("isLockFirstFrame", c.hook.isLockFirstFrame).Bool("isEndReset", c.hook.isEndReset);
            f.Vec2Array("spacingScale", c.hook.spacingScale);
            if (c.hook.isBeforeY) f.Bool("isBeforeY", true);
            return f.Take();
        case 1: {
            // The nested table is built in a fragment of its own and wrapped by hand, so f stays
            // unused for this shape.
            LuaFragment cfg;
            cfg.Vec3Str("rot", c.light.eulerAngles).ColorStr("color", c.light.lightColor);
            cfg.Number("intensity", c.light.lightIntensity).Number("shadowDarker", c.light.shadowDarker);
            return "cfg = { " + cfg.Take() + " }";
        }
        case 2:
            f.Vec3XYZ("amplitude", c.impulse.amplitude).Vec3XYZ("frequency", c.impulse.frequency);
            // The value is handed over as a finished Lua table, since its members are booleans and
            // not numbers.
            return f.Raw("constant", std::string("{x = ") + CommonFuns::ConvertLuaBoolStr(c.impulse.x) + ", y = " +
                                         CommonFuns::ConvertLuaBoolStr(c.impulse.y) + ", z = " +
                                         CommonFuns::ConvertLuaBoolStr(c.impulse.z) + "}")
                .Take();
        default:
            return f.Raw("dialogueID", c.dialogueID).Take();
    }
}

// Each clip's fragment comes back as a string of its own and is then copied into the growing text.
// Nothing is reserved here or in ReferenceSkill, so growing the text counts on both sides.
std::string ExportSkill(const std::vector<Clip>& clips) {
    std::string text = "return {\n";
    for (const auto& clip : clips) {
        text += "{ ";
        text += ExportLua(clip);
        text += " },\n";
    }
    text += "}\n";
    return text;
}

// The reference: the same text, written straight into one string (negative zero written 0).
void Num(std::string& out, double v) {
    // The test also holds for -0.0, which to_chars would otherwise write as "-0".
    if (v == 0.0) v = 0.0;
    // The shortest form of a double takes at most 24 characters, so the buffer can't run out and
    // the error code needs no check.
    char buffer[32];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}
// Floats need their own overload to get the shortest digits for a float: 0.35f gives 0.35, but
// widened to double it would give 0.3499999940395355.
void Num(std::string& out, float v) {
    if (v == 0.0f) v = 0.0f;
    char buffer[32];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}
// Rounds to three decimals in double, so the shortest form stays short: clip 4 has -4/7 as its
// offset's y, which becomes -571 and is written -0.571. Trailing zeros don't appear, so 0.25 stays
// 0.25.
void Dec3(std::string& out, float v) { Num(out, std::nearbyint(static_cast<double>(v) * 1000.0) / 1000.0); }
// The caller passes the key and all the punctuation, which lets one function write arrays, quoted
// strings and tables with named members.
void Vec3(std::string& out, const char* open, const char* a, const char* b, const char* close, Vector3 v) {
    out += open;
    Dec3(out, v.x);
    out += a;
    Dec3(out, v.y);
    out += b;
    Dec3(out, v.z);
    out += close;
}
const char* B(bool b) { return b ? "true" : "false"; }

std::string ReferenceSkill(const std::vector<Clip>& clips) {
    std::string out = "return {\n";
    for (const auto& c : clips) {
        out += "{ ";
        switch (c.shape) {
            case 0:
                Vec3(out, "offset = {", ", ", ", ", "}", c.hook.offset);
                // Offset is always written first, so each later field can bring its own leading
                // comma.
                if (!c.hook.ownBonePath.empty()) out += ", ownPath = \"" + c.hook.ownBonePath + "\"";
                if (!c.hook.enemyBonePath.empty()) out += ", enemyPath = \"" + c.hook.enemyBonePath + "\"";
                out += ", isLockFirstFrame = ";
                out += B(c.hook.isLockFirstFrame);
                out += ", isEndReset = ";
                out += B(c.hook.isEndReset);
                out += ", spacingScale = {";
                Dec3(out, c.hook.spacingScale.x);
                out += ", ";
                Dec3(out, c.hook.spacingScale.y);
                out += "}";
                if (c.hook.isBeforeY) out += ", isBeforeY = true";
                break;
            case 1:
                Vec3(out, "cfg = { rot = \"", ",", ",", "\"", c.light.eulerAngles);
                // Only red, green and blue are written; the alpha is dropped.
                Vec3(out, ", color = \"", ",", ",", "\"", {c.light.lightColor.r, c.light.lightColor.g, c.light.lightColor.b});
                out += ", intensity = ";
                Num(out, c.light.lightIntensity);
                out += ", shadowDarker = ";
                Num(out, c.light.shadowDarker);
                out += " }";
                break;
            case 2:
                Vec3(out, "amplitude = {x = ", ", y = ", ", z = ", "}", c.impulse.amplitude);
                Vec3(out, ", frequency = {x = ", ", y = ", ", z = ", "}", c.impulse.frequency);
                out += ", constant = {x = ";
                out += B(c.impulse.x);
                out += ", y = ";
                out += B(c.impulse.y);
                out += ", z = ";
                out += B(c.impulse.z);
                out += "}";
                break;
            default:
                out += "dialogueID = " + c.dialogueID;
        }
        out += " },\n";
    }
    out += "}\n";
    return out;
}

// The clips are made and compared once, on the first call. Run calls this ahead of its timed loop,
// so neither step is measured.
const std::vector<Clip>& Skill() {
    static const std::vector<Clip> clips = [] {
        auto made = MakeSkill();
        if (ExportSkill(made) != ReferenceSkill(made)) {
            std::fprintf(stderr, "the two sides write different texts\n");
            std::abort();
        }
        return made;
    }();
    return clips;
}

// The writer is a template argument, so each benchmark gets its own loop with the function known
// at compile time.
template <std::string (*Write)(const std::vector<Clip>&)>
void Run(benchmark::State& state) {
    const auto& clips = Skill();
    int64_t allocations = 0;
    int64_t runs = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        // The count spans only the writing of the text, while the measured time also includes
        // freeing the string at the end of the iteration.
        const int64_t before = bench::AllocationCount();
        std::string text = Write(clips);
        allocations += bench::AllocationCount() - before;
        ++runs;
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["allocs/export"] = runs ? static_cast<double>(allocations) / runs : 0.0;
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_SkillExport_Fragments(benchmark::State& state) { Run<&ExportSkill>(state); }
void BM_SkillExport_Reference(benchmark::State& state) { Run<&ReferenceSkill>(state); }

}  // namespace

BENCHMARK(BM_SkillExport_Fragments)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkillExport_Reference)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
