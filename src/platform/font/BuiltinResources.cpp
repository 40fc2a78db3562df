/*
 * Maps fixed names to factories and hands out the object each one makes. The table starts with
 * three fonts on first use; loading looks the name up, reuses the cached object while it is alive
 * and otherwise runs the factory again. Registering, removing and clearing all act on that same
 * table.
 */
#include "platform/font/BuiltinResources.h"

#include <map>

#include "platform/font/FixedAdvanceGlyphSource.h"
#include "platform/font/Font.h"
#include "platform/font/FontFiles.h"

namespace stalwyn::font {

namespace {

struct Slot {
    BuiltinResources::Factory factory;
    std::shared_ptr<engine::Object> object;
};

// The file is looked up when the factory runs, not when it is registered, so filling the table
// opens no font file.
BuiltinResources::Factory FontFileFactory(std::string name, std::string file) {
    return [name = std::move(name), file = std::move(file)]() -> std::shared_ptr<engine::Object> {
        auto path = FontFiles::FindFile(file);
        if (!path) return nullptr;
        auto source = FontFiles::OpenSource(*path);
        if (!source) return nullptr;
        return std::make_shared<Font>(name, std::move(source), BuiltinResources::kBuiltinFontSize);
    };
}

std::map<std::string, Slot> Defaults() {
    std::map<std::string, Slot> slots;
    slots[BuiltinResources::kBuiltinFontName].factory = FontFileFactory("Arial", "DejaVuSans.ttf");
    slots[BuiltinResources::kChineseFontName].factory = FontFileFactory("MicroHei", "wqy-microhei.ttc");
    slots[BuiltinResources::kFixedFontName].factory = [] {
        return std::make_shared<Font>("StalwynFixed", std::make_shared<FixedAdvanceGlyphSource>(),
                                      BuiltinResources::kBuiltinFontSize);
    };
    return slots;
}

std::map<std::string, Slot>& Slots() {
    static std::map<std::string, Slot> slots = Defaults();
    return slots;
}

}  // namespace

void BuiltinResources::Register(const std::string& name, Factory factory) {
    Slots()[name] = Slot{std::move(factory), nullptr};
}

void BuiltinResources::Unregister(const std::string& name) { Slots().erase(name); }

std::shared_ptr<engine::Object> BuiltinResources::Load(const std::string& name) {
    auto it = Slots().find(name);
    if (it == Slots().end()) return nullptr;
    if (it->second.object && it->second.object->IsAlive()) return it->second.object;
    // A null result is stored but never reused, so a factory that failed runs again on the next
    // load.
    it->second.object = it->second.factory ? it->second.factory() : nullptr;
    return it->second.object;
}

// Names registered since startup go too; objects that callers still hold are not destroyed by
// this.
void BuiltinResources::Clear() { Slots() = Defaults(); }

}  // namespace stalwyn::font
