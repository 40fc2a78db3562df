/*
 * Describes the core data assets, the id generator and the easing curves to the reflection layer,
 * so that scripts and content can reach them by name. The registration runs once per process and
 * goes from base to derived: the platform's types, then ScriptableObject, then the assets built on
 * it. Assets are exposed as plain lists and numbers, and their setters rebuild the inner
 * dictionary or curve from what they are given. Getters hand out copies, so a changed list takes
 * effect only when it is set back.
 */
#include "core/CoreTypes.h"

#include <mutex>

#include "core/easing/EasingFunctions.h"
#include "core/easing/EasingType.h"
#include "core/easing/CurveAsset.h"
#include "core/ids/IdWorker.h"
#include "core/containers/SerializeDictionary_int_bool.h"
#include "core/containers/SerializeDictionary_int_string.h"
#include "core/containers/SerializeDictionary_string_int.h"
#include "core/containers/SerializeDictionary_string_string.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumBuilder.h"

namespace stalwyn {

namespace {

// A dictionary asset stores its two parallel lists; setting either rebuilds the dictionary, so it
// is whole once content or a copy has set both, in whichever order.
template <class D>
void RegisterListDictionary(const char* name) {
    // One template serves the three dictionary types that keep a keyList and a valueList. The
    // value types of both properties are taken from the fields of D, so a new dictionary of this
    // shape needs only one more call with its name.
    reflect::Class<D>(name)
        .template Base<engine::ScriptableObject>()
        .Property("keyList", [](D& d) { return d.keyList; },
                  [](D& d, decltype(d.keyList) keys) {
                      // The rebuild runs after each setter, so between the two calls
                      // OnAfterDeserialize meets a new key list beside an old or empty value list.
                      // It has to cope with lists of different lengths.
                      d.keyList = std::move(keys);
                      d.OnAfterDeserialize();
                  })
        .Property("valueList", [](D& d) { return d.valueList; },
                  [](D& d, decltype(d.valueList) values) {
                      d.valueList = std::move(values);
                      d.OnAfterDeserialize();
                  });
}

// A curve's keys as (time, value, inTangent, outTangent).
std::vector<Vector4> CurveKeys(CurveAsset& asset) {
    // The order of the four parts is shared with SetCurveKeys; a change here must be made there
    // too, or keys read and written back would swap their parts.
    std::vector<Vector4> keys;
    for (const auto& k : asset.m_Curve.keys()) keys.emplace_back(k.time, k.value, k.inTangent, k.outTangent);
    return keys;
}
void SetCurveKeys(CurveAsset& asset, std::vector<Vector4> keys) {
    std::vector<engine::Keyframe> frames;
    // Each vector is unpacked by position: (0.5, 1, 0, 2) becomes a key at time 0.5 with value 1,
    // inTangent 0 and outTangent 2.
    for (const auto& k : keys) frames.push_back({k.x, k.y, k.z, k.w});
    // Replacing the curve would also replace its wrap modes, so they are carried over from the old
    // one. That lets content set the keys and the wrap modes in any order without losing either.
    const engine::AnimationCurve old = asset.m_Curve;
    asset.m_Curve = engine::AnimationCurve(std::move(frames));
    asset.m_Curve.preWrapMode = old.preWrapMode;
    asset.m_Curve.postWrapMode = old.postWrapMode;
}

}  // namespace

void RegisterCoreTypes() {
    static std::once_flag once;
    // Later calls return without registering again, and a call made from another thread meanwhile
    // waits until the first has finished. If the registration throws, the flag stays unset and the
    // next call runs it from the start.
    std::call_once(once, [] {
        // The platform's own types have to be there first, since ScriptableObject names
        // engine::Object as its base on the next line.
        reflect::EnsureRegistered();
        reflect::Class<engine::ScriptableObject>("ScriptableObject").Base<engine::Object>();
        RegisterListDictionary<SerializeDictionary_int_bool>("SerializeDictionary_int_bool");
        RegisterListDictionary<SerializeDictionary_int_string>("SerializeDictionary_int_string");
        RegisterListDictionary<SerializeDictionary_string_int>("SerializeDictionary_string_int");
        // This dictionary is exposed through its live entries instead of two stored lists, so each
        // setter keeps the other half and pairs the two by position. When filling an empty
        // dictionary, set keys before values: with no keys present, the values setter has nothing
        // to attach its values to.
        reflect::Class<SerializeDictionary_string_string>("SerializeDictionary_string_string")
            .Base<engine::ScriptableObject>()
            .Property("keys", [](SerializeDictionary_string_string& d) { return d.Dictionary.Keys(); },
                      [](SerializeDictionary_string_string& d, std::vector<std::string> keys) {
                          // The values are copied out before the clear, which would otherwise lose
                          // them. With a=1 and b=2 stored, setting the keys x, y, z gives x=1, y=2
                          // and z with an empty string; setting only x gives x=1 and drops the 2.
                          const auto values = d.Dictionary.Values();
                          d.Dictionary.Clear();
                          for (size_t i = 0; i < keys.size(); ++i)
                              d.Dictionary.Set(keys[i], i < values.size() ? values[i] : std::string());
                      })
            .Property("values", [](SerializeDictionary_string_string& d) { return d.Dictionary.Values(); },
                      [](SerializeDictionary_string_string& d, std::vector<std::string> values) {
                          // The keys decide the size here. With keys x and y, setting the values
                          // 7, 8, 9 gives x=7 and y=8 and ignores the 9, while setting only 7
                          // leaves y with an empty string.
                          const auto keys = d.Dictionary.Keys();
                          d.Dictionary.Clear();
                          for (size_t i = 0; i < keys.size(); ++i)
                              d.Dictionary.Set(keys[i], i < values.size() ? values[i] : std::string());
                      });
        // The wrap modes cross as plain int32 numbers and are cast straight to CurveWrapMode, so a
        // caller must pass a number that the enum defines.
        reflect::Class<CurveAsset>("CurveAsset")
            .Base<engine::ScriptableObject>()
            .Property("keys", &CurveKeys, &SetCurveKeys)
            .Property("preWrapMode", [](CurveAsset& a) { return static_cast<int32_t>(a.m_Curve.preWrapMode); },
                      [](CurveAsset& a, int32_t m) { a.m_Curve.preWrapMode = static_cast<engine::CurveWrapMode>(m); })
            .Property("postWrapMode", [](CurveAsset& a) { return static_cast<int32_t>(a.m_Curve.postWrapMode); },
                      [](CurveAsset& a, int32_t m) { a.m_Curve.postWrapMode = static_cast<engine::CurveWrapMode>(m); });
        // NextId and GetCurrentTimestamp go through the shared instance, so scripts and native
        // code that uses the same instance draw ids from one generator. The layout constants are
        // given a getter only and no setter.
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
        // Each name here also has a function of the same name in EasingFunctions below. A new
        // easing needs an entry in both lists to be reachable by type and by name.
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
        // Evaluate looks the function up by type on each call, for scripts that hold the easing as
        // data. The remaining entries bind one function each, for scripts that know the curve they
        // want.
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
