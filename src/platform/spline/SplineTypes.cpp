/*
 * Describes the spline container and its knots to the reflection system, so that content can fill
 * them in. Content does not touch Spline objects directly: SplinesOf copies them out into plain
 * records, and SetSplines checks incoming records and builds new splines from them.
 */
#include "platform/spline/SplineTypes.h"

#include <mutex>
#include <string>

#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/RecordBuilder.h"
#include "platform/spline/SplineContainer.h"

namespace stalwyn::engine {

namespace {

/// A spline as content writes it; the container keeps its own Spline objects.
struct SplineRecord {
    using ContentRecord = void;
    std::vector<BezierKnot> m_Knots;
    bool m_Closed = false;
};

// Files come from downloaded content: a container holds a bounded amount of path.
constexpr size_t kMaxSplines = 64;
// Per spline; together with kMaxSplines this allows 64 * 4096 = 262144 knots in one container.
constexpr size_t kMaxKnots = 4096;

// The records are copies, so changing them has no effect until they are passed to SetSplines.
std::vector<SplineRecord> SplinesOf(SplineContainer& container) {
    std::vector<SplineRecord> out;
    out.reserve(container.Splines.size());
    for (const Spline& s : container.Splines) out.push_back({s.knots(), s.closed()});
    return out;
}

void SetSplines(SplineContainer& container, std::vector<SplineRecord> splines) {
    if (splines.size() > kMaxSplines)
        throw reflect::ReflectError("SplineContainer.m_Splines: more than " +
                                    std::to_string(kMaxSplines) + " splines");
    // Every size is checked before anything is built, so a rejected list leaves the container's
    // splines as they were.
    for (size_t i = 0; i < splines.size(); ++i)
        if (splines[i].m_Knots.size() > kMaxKnots)
            throw reflect::ReflectError("SplineContainer.m_Splines[" + std::to_string(i) +
                                        "]: more than " + std::to_string(kMaxKnots) + " knots");
    std::vector<Spline> out;
    out.reserve(splines.size());
    for (auto& s : splines) out.emplace_back(std::move(s.m_Knots), s.m_Closed);
    // Replaces the whole list, so references obtained earlier from spline() are no longer valid.
    // The new splines compute their lengths on first use.
    container.Splines = std::move(out);
}

}  // namespace

void RegisterSplineTypes() {
    static std::once_flag once;
    // If a registration step throws, call_once leaves the flag unset and the next call runs the
    // block again.
    std::call_once(once, [] {
        reflect::EnsureRegistered();
        reflect::Record<BezierKnot>("BezierKnot")
            .Field("Position", &BezierKnot::Position)
            .Field("TangentIn", &BezierKnot::TangentIn)
            .Field("TangentOut", &BezierKnot::TangentOut)
            .Field("Rotation", &BezierKnot::Rotation);
        reflect::Record<SplineRecord>("Spline")
            .Field("m_Knots", &SplineRecord::m_Knots)
            .Field("m_Closed", &SplineRecord::m_Closed);
        reflect::Class<SplineContainer>("SplineContainer")
            .Base<Component>()
            .Property("m_Splines", &SplinesOf, &SetSplines);
    });
}

}  // namespace stalwyn::engine
