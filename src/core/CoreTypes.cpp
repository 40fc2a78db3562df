#include "core/CoreTypes.h"

#include <mutex>

#include "core/EasingFunctions.h"
#include "core/EasingType.h"
#include "core/IdWorker.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumBuilder.h"

namespace stalwyn {

void RegisterCoreTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        reflect::EnsureRegistered();
        reflect::Class<IdWorker>("IdWorker")
            .StaticMethod("NextId", [] { return IdWorker::GetInstance().NextId(); })
            .StaticMethod("GenerateWorkerId", [] { return IdWorker::GenerateWorkerId(); })
            .StaticMethod("GetCurrentTimestamp", [] { return IdWorker::GetInstance().GetCurrentTimestamp(); })
            .StaticProperty("Epoch", [] { return IdWorker::Epoch; })
            .StaticProperty("WorkerIdBits", [] { return IdWorker::WorkerIdBits; })
            .StaticProperty("SequenceBits", [] { return IdWorker::SequenceBits; })
            .StaticProperty("MaxWorkerId", [] { return IdWorker::MaxWorkerId; })
            .StaticProperty("MaxSequence", [] { return IdWorker::MaxSequence; })
            .StaticProperty("WorkerIdShift", [] { return IdWorker::WorkerIdShift; })
            .StaticProperty("TimestampShift", [] { return IdWorker::TimestampShift; });
        reflect::Enum<EasingType>("EasingType")
            .Value("Linear", EasingType::Linear)
            .Value("QuadraticIn", EasingType::QuadraticIn)
            .Value("QuadraticOut", EasingType::QuadraticOut)
            .Value("QuadraticInOut", EasingType::QuadraticInOut)
            .Value("SinIn", EasingType::SinIn)
            .Value("SinOut", EasingType::SinOut)
            .Value("SinInOut", EasingType::SinInOut)
            .Value("ExponentialIn", EasingType::ExponentialIn)
            .Value("ExponentialOut", EasingType::ExponentialOut)
            .Value("ExponentialInOut", EasingType::ExponentialInOut)
            .Value("CircularIn", EasingType::CircularIn)
            .Value("CircularOut", EasingType::CircularOut)
            .Value("CircularInOut", EasingType::CircularInOut)
            .Value("CubicIn", EasingType::CubicIn)
            .Value("CubicOut", EasingType::CubicOut)
            .Value("CubicInOut", EasingType::CubicInOut)
            .Value("QuarticIn", EasingType::QuarticIn)
            .Value("QuarticOut", EasingType::QuarticOut)
            .Value("QuarticInOut", EasingType::QuarticInOut)
            .Value("QuinticIn", EasingType::QuinticIn)
            .Value("QuinticOut", EasingType::QuinticOut)
            .Value("QuinticInOut", EasingType::QuinticInOut)
            .Value("BackIn", EasingType::BackIn)
            .Value("BackOut", EasingType::BackOut)
            .Value("BackInOut", EasingType::BackInOut)
            .Value("BounceIn", EasingType::BounceIn)
            .Value("BounceOut", EasingType::BounceOut)
            .Value("BounceInOut", EasingType::BounceInOut);
        reflect::Class<EasingFunctions>("EasingFunctions")
            // The curve of a number, evaluated: (type, t, b, c, d).
            .StaticMethod("Evaluate",
                          [](EasingType type, float t, float b, float c, float d) {
                              return EasingFunctions::Get(type)(t, b, c, d);
                          })
            .StaticMethod("Linear", &EasingFunctions::Linear)
            .StaticMethod("QuadraticIn", &EasingFunctions::QuadraticIn)
            .StaticMethod("QuadraticOut", &EasingFunctions::QuadraticOut)
            .StaticMethod("QuadraticInOut", &EasingFunctions::QuadraticInOut)
            .StaticMethod("SinIn", &EasingFunctions::SinIn)
            .StaticMethod("SinOut", &EasingFunctions::SinOut)
            .StaticMethod("SinInOut", &EasingFunctions::SinInOut)
            .StaticMethod("ExponentialIn", &EasingFunctions::ExponentialIn)
            .StaticMethod("ExponentialOut", &EasingFunctions::ExponentialOut)
            .StaticMethod("ExponentialInOut", &EasingFunctions::ExponentialInOut)
            .StaticMethod("CircularIn", &EasingFunctions::CircularIn)
            .StaticMethod("CircularOut", &EasingFunctions::CircularOut)
            .StaticMethod("CircularInOut", &EasingFunctions::CircularInOut)
            .StaticMethod("CubicIn", &EasingFunctions::CubicIn)
            .StaticMethod("CubicOut", &EasingFunctions::CubicOut)
            .StaticMethod("CubicInOut", &EasingFunctions::CubicInOut)
            .StaticMethod("QuarticIn", &EasingFunctions::QuarticIn)
            .StaticMethod("QuarticOut", &EasingFunctions::QuarticOut)
            .StaticMethod("QuarticInOut", &EasingFunctions::QuarticInOut)
            .StaticMethod("QuinticIn", &EasingFunctions::QuinticIn)
            .StaticMethod("QuinticOut", &EasingFunctions::QuinticOut)
            .StaticMethod("QuinticInOut", &EasingFunctions::QuinticInOut)
            .StaticMethod("BackIn", &EasingFunctions::BackIn)
            .StaticMethod("BackOut", &EasingFunctions::BackOut)
            .StaticMethod("BackInOut", &EasingFunctions::BackInOut)
            .StaticMethod("BounceIn", &EasingFunctions::BounceIn)
            .StaticMethod("BounceOut", &EasingFunctions::BounceOut)
            .StaticMethod("BounceInOut", &EasingFunctions::BounceInOut);
    });
}

}  // namespace stalwyn
