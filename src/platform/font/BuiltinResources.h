#pragma once
// Resources built into the application: assets loaded by a fixed name without any package
// ("Arial.ttf", the engine's built-in font). Each name has a factory; the first load creates the
// asset and later loads return the same object until Clear.
//
// Built in by default:
//   "Arial.ttf"          the Latin face (DejaVu Sans from the system fonts), native size 16
//   "MicroHei.ttc"       the Chinese face (WenQuanYi Micro Hei), native size 16
//   "StalwynFixed.ttf"   the project's fixed-advance face, native size 16
// A default whose font file is not installed loads as absent.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Object.h"

namespace stalwyn::font {

class BuiltinResources {
public:
    using Factory = std::function<std::shared_ptr<engine::Object>()>;

    static constexpr const char* kBuiltinFontName = "Arial.ttf";
    static constexpr const char* kChineseFontName = "MicroHei.ttc";
    static constexpr const char* kFixedFontName = "StalwynFixed.ttf";
    static constexpr int kBuiltinFontSize = 16;

    /// Adds or replaces a resource; a replaced resource's cached object is dropped.
    static void Register(const std::string& name, Factory factory);
    static void Unregister(const std::string& name);
    /// The resource, or nullptr when no such name is built in or its factory gives nothing.
    static std::shared_ptr<engine::Object> Load(const std::string& name);
    template <class T>
    static std::shared_ptr<T> Load(const std::string& name) {
        return std::dynamic_pointer_cast<T>(Load(name));
    }
    /// Drops every cached object and restores the default registrations (shutdown and tests).
    static void Clear();
};

}  // namespace stalwyn::font
