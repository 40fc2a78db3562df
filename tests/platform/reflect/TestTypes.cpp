/*
 * Defines the behaviour of the test components and describes them to the reflection registry.
 * Awake and OnEnable append a line with the node's name to one shared log, so a test can check the
 * order in which components came alive. Registration runs once per process and must come before
 * content or lookups use these types by name.
 */
#include "TestTypes.h"

#include <mutex>
#include <stdexcept>

#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumBuilder.h"

namespace stalwyn::test {

// One value for the whole process: a write through the reflected static property outlasts the test
// that made it.
int Spinner::limit = 10;

std::vector<std::string>& LifecycleLog() {
    // Built on first use and kept until the process ends. Nothing here empties it, so entries pile
    // up across tests unless a caller clears the log.
    static std::vector<std::string> log;
    return log;
}

void Spinner::Awake() {
    // Captures the state at this moment, since a target assigned after Awake would look the same
    // later on.
    targetSetAtAwake = target != nullptr;
    LifecycleLog().push_back("Awake Spinner@" + node()->name());
}

void Spinner::OnEnable() {
    LifecycleLog().push_back("OnEnable Spinner@" + node()->name());
}

void Picky::setLevel(int level) {
    // Checked before the assignment, so a refused value leaves the old level in place. Zero is
    // accepted.
    if (level < 0) throw std::invalid_argument("level must not be negative");
    level_ = level;
}

void Picky::Awake() {
    LifecycleLog().push_back("Awake Picky@" + node()->name());
}

void RegisterTestTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        reflect::EnsureRegistered();
        reflect::Enum<Mode>("Mode")
            .Value("Idle", Mode::Idle)
            .Value("Spin", Mode::Spin)
            .Value("Wobble", Mode::Wobble);
        // targetSetAtAwake is left out of the fields, so content cannot set it. Nudge shows that a
        // lambda taking the object first can serve as a method.
        reflect::Class<Spinner>("Spinner")
            .Base<engine::Component>()
            .Field("flag", &Spinner::flag)
            .Field("count", &Spinner::count)
            .Field("small", &Spinner::small)
            .Field("big", &Spinner::big)
            .Field("speed", &Spinner::speed)
            .Field("precise", &Spinner::precise)
            .Field("label", &Spinner::label)
            .Field("blob", &Spinner::blob)
            .Field("mode", &Spinner::mode)
            .Field("v2", &Spinner::v2)
            .Field("axis", &Spinner::axis)
            .Field("v4", &Spinner::v4)
            .Field("tint", &Spinner::tint)
            .Field("q", &Spinner::q)
            .Field("area", &Spinner::area)
            .Field("ray", &Spinner::ray)
            .Field("target", &Spinner::target)
            .Field("partner", &Spinner::partner)
            .Field("steps", &Spinner::steps)
            .Field("waypoints", &Spinner::waypoints)
            .Field("version", &Spinner::version)
            .Method("Scale", &Spinner::Scale)
            .Method("Probe", &Spinner::Probe)
            .Method("Nudge", [](Spinner& s, float by) { s.speed += by; })
            .StaticMethod("Twice", &Spinner::Twice)
            .StaticProperty(
                "limit", [] { return Spinner::limit; }, [](int v) { Spinner::limit = v; });
        // Must follow Spinner, because naming an unregistered class as base throws.
        reflect::Class<Blinker>("Blinker").Base<Spinner>().Field("rate", &Blinker::rate);
        reflect::Class<Picky>("Picky").Base<engine::Component>().Property("level", &Picky::level,
                                                                          &Picky::setLevel);
    });
}

}  // namespace stalwyn::test
