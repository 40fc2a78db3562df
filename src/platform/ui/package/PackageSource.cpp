/*
 * Turns the JSON source text of a UI package into PackageData, and from there into the bytes of a
 * package file. Parsing walks down from the package to its items, and for component items on to
 * controllers, children and transitions, passing along a `where` path that ends up in error
 * messages. Small helpers read one key at a time, supplying a default when the key is absent and
 * throwing PackageSourceError at the first fault, so a caller gets a whole package or none. Keys
 * outside the list allowed for an object are refused, which means a newly read key must also be
 * added to that list. The name tables translate the words of the source into the numbers the
 * package file stores.
 */
#include "platform/ui/package/PackageSource.h"

#include <nlohmann/json.hpp>

#include <map>

#include "platform/json/CheckedJson.h"
#include "platform/ui/package/PackageCodec.h"

namespace stalwyn::ui {

namespace {

using json = nlohmann::json;

// Puts the path in front of the message, as in "items[2].type: unknown value 'foo'". Being
// noreturn, it lets callers carry on after a failed check without a return or an else branch.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw PackageSourceError(where + ": " + what);
}

/// `value` as T through the checked reader, its failures as package-source errors.
template <class T>
T As(const json& value, const std::string& where) {
    try {
        // The namespace is written in full because plain `json` names the nlohmann alias here, not
        // the stalwyn::json namespace.
        return stalwyn::json::As<T>(value, where);
    } catch (const stalwyn::json::JsonError& e) {
        throw PackageSourceError(e.what());
    }
}

// Reads an optional key. A missing key and an explicit null both give `fallback`; a present value
// must convert to T or the error names `where` plus the key. The object check comes first, so a
// list element of the wrong kind is reported with its path.
template <class T>
T Get(const json& j, const char* key, T fallback, const std::string& where) {
    if (!j.is_object()) Fail(where, "expected an object");
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    return As<T>(*it, where + "." + key);
}

// A colour as 0xRRGGBBAA. Six digits get an opaque alpha: "#102030" parses to 0x102030, is shifted
// left by 8 and becomes 0x102030FF, while "#10203080" is taken as it stands. The '#' may be left
// out. A JSON number is used unchanged, so it must already carry its alpha: 255 is opaque black.
Rgba ParseColor(const json& v, const std::string& where) {
    if (v.is_number()) return As<uint32_t>(v, where);
    if (!v.is_string()) Fail(where, "a colour is \"#RRGGBB\" or \"#RRGGBBAA\"");
    std::string s = v.get<std::string>();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) Fail(where, "a colour is \"#RRGGBB\" or \"#RRGGBBAA\"");
    // std::stoul would skip leading blanks, take a sign or a "0x" prefix and stop quietly at the
    // first bad character, so the digits are checked beforehand: "0x1234" has six characters but
    // fails on its 'x'. With at most eight hex digits left, the value fits 32 bits. The cast
    // matters because isxdigit is undefined for negative char values.
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) Fail(where, "bad colour digits");
    uint32_t value = static_cast<uint32_t>(std::stoul(s, nullptr, 16));
    return s.size() == 6 ? (value << 8) | 0xFF : value;
}

// An absent key gives `fallback`, but null goes on to ParseColor and is refused there, unlike in
// Get.
Rgba Color(const json& j, const char* key, Rgba fallback, const std::string& where) {
    auto it = j.find(key);
    return it == j.end() ? fallback : ParseColor(*it, where + "." + key);
}

// Reads an optional key whose text must be one of `names`; matching is exact, including case. An
// absent key gives `fallback`, while null or a number is refused. Callers may pass a braced list
// for `names`: that temporary map lives until the call is over, and the result is returned by
// value.
template <class E>
E Named(const json& j, const char* key, const std::map<std::string, E>& names, E fallback, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_string()) Fail(where + "." + key, "expected a name");
    auto found = names.find(it->get<std::string>());
    if (found == names.end()) Fail(where + "." + key, "unknown value '" + it->get<std::string>() + "'");
    return found->second;
}

// Used for a child's "type" and for a component's "extension". ObjectType::Swf has no name here,
// so a source cannot ask for it. The enumerators' numbers are what the package file stores.
const std::map<std::string, ObjectType> kObjectTypes = {
    {"image", ObjectType::Image},       {"movieclip", ObjectType::MovieClip}, {"graph", ObjectType::Graph},
    {"loader", ObjectType::Loader},     {"group", ObjectType::Group},         {"text", ObjectType::Text},
    {"richtext", ObjectType::RichText}, {"input", ObjectType::InputText},     {"component", ObjectType::Component},
    {"list", ObjectType::List},         {"label", ObjectType::Label},         {"button", ObjectType::Button},
    {"combobox", ObjectType::ComboBox}, {"progressbar", ObjectType::ProgressBar}, {"slider", ObjectType::Slider},
};

// An item without a "type" counts as misc, which decides the keys it may have.
const std::map<std::string, PackageItemType> kItemTypes = {
    {"image", PackageItemType::Image}, {"movieclip", PackageItemType::MovieClip}, {"sound", PackageItemType::Sound},
    {"component", PackageItemType::Component}, {"atlas", PackageItemType::Atlas}, {"font", PackageItemType::Font},
    {"misc", PackageItemType::Misc},
};

const std::map<std::string, TransitionActionType> kActions = {
    {"xy", TransitionActionType::XY},         {"size", TransitionActionType::Size},
    {"scale", TransitionActionType::Scale},   {"pivot", TransitionActionType::Pivot},
    {"alpha", TransitionActionType::Alpha},   {"rotation", TransitionActionType::Rotation},
    {"color", TransitionActionType::Color},   {"visible", TransitionActionType::Visible},
    {"sound", TransitionActionType::Sound},   {"transition", TransitionActionType::Transition},
    {"text", TransitionActionType::Text},     {"icon", TransitionActionType::Icon},
};

// The number is written to the package as the tween's ease byte. Renumbering an entry would change
// the meaning of packages already written, so new eases need new numbers.
const std::map<std::string, uint8_t> kEases = {
    {"linear", 0}, {"sineIn", 1}, {"sineOut", 2}, {"sineInOut", 3}, {"quadIn", 4},
    {"quadOut", 5}, {"quadInOut", 6}, {"cubicIn", 7}, {"cubicOut", 8}, {"cubicInOut", 9},
};

// Refuses a key that is not in `allowed`, so a misspelt "widht" is an error and not a silently
// used default. It also establishes that `j` is an object, which the calls to contains, find and
// value that follow rely on.
void CheckKeys(const json& j, std::initializer_list<const char*> allowed, const std::string& where) {
    if (!j.is_object()) Fail(where, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* a : allowed) ok = ok || it.key() == a;
        if (!ok) Fail(where, "unknown key '" + it.key() + "'");
    }
}

// Reads the "format" object of a child. The same keys are accepted whatever the child's type, but
// the package stores a format just for text, rich text and input objects.
TextFormatData ParseFormat(const json& j, const std::string& where) {
    CheckKeys(j, {"font", "size", "color", "align", "valign", "lineSpacing", "letterSpacing", "ubb", "autoSize",
                  "underline", "italic", "bold", "singleLine", "outlineColor", "outlineWidth", "shadowColor",
                  "shadowX", "shadowY", "templateVars", "strikethrough", "faceDilate", "outlineSoftness",
                  "underlaySoftness", "prompt", "restrict", "maxLength", "keyboardType", "password"},
              where);
    TextFormatData f;
    f.font = Get<std::string>(j, "font", "", where);
    f.size = Get<int>(j, "size", 12, where);
    f.color = Color(j, "color", f.color, where);
    f.align = Named<uint8_t>(j, "align", {{"left", 0}, {"center", 1}, {"right", 2}}, 0, where);
    f.valign = Named<uint8_t>(j, "valign", {{"top", 0}, {"middle", 1}, {"bottom", 2}}, 0, where);
    f.lineSpacing = Get<int16_t>(j, "lineSpacing", 3, where);
    f.letterSpacing = Get<int16_t>(j, "letterSpacing", 0, where);
    f.ubb = Get<bool>(j, "ubb", false, where);
    f.autoSize = Named<uint8_t>(j, "autoSize", {{"none", 0}, {"both", 1}, {"height", 2}, {"shrink", 3}, {"ellipsis", 4}}, 1, where);
    f.underline = Get<bool>(j, "underline", false, where);
    f.italic = Get<bool>(j, "italic", false, where);
    f.bold = Get<bool>(j, "bold", false, where);
    f.singleLine = Get<bool>(j, "singleLine", false, where);
    // There is no "outline" key: either of these two switches the outline on. With a colour alone
    // the width becomes 1, not the 0 of the struct; with a width alone the colour stays opaque
    // black. The flag matters in the file too, since colour and width are written only when it is
    // set.
    if (j.contains("outlineColor") || j.contains("outlineWidth")) {
        f.outline = true;
        f.outlineColor = Color(j, "outlineColor", f.outlineColor, where);
        f.outlineWidth = Get<float>(j, "outlineWidth", 1, where);
    }
    // The colour is what switches the shadow on; the offsets are read along with it and default to
    // 1 each.
    if (j.contains("shadowColor")) {
        f.shadow = true;
        f.shadowColor = Color(j, "shadowColor", f.shadowColor, where);
        f.shadowX = Get<float>(j, "shadowX", 1, where);
        f.shadowY = Get<float>(j, "shadowY", 1, where);
    }
    f.templateVars = Get<bool>(j, "templateVars", false, where);
    // This and the next three fields are stored only from package version 3 on. With a lower
    // "version" they are still parsed, but the encoded text format does not contain them.
    f.strikethrough = Get<bool>(j, "strikethrough", false, where);
    f.faceDilate = Get<float>(j, "faceDilate", 0, where);
    f.outlineSoftness = Get<float>(j, "outlineSoftness", 0, where);
    f.underlaySoftness = Get<float>(j, "underlaySoftness", 0, where);
    // From here to `password` the fields belong to text input; the writer stores them for
    // ObjectType::InputText alone.
    f.prompt = Get<std::string>(j, "prompt", "", where);
    f.restrict = Get<std::string>(j, "restrict", "", where);
    f.maxLength = Get<int>(j, "maxLength", 0, where);
    f.keyboardType = Get<int>(j, "keyboardType", 0, where);
    f.password = Get<bool>(j, "password", false, where);
    return f;
}

// Reads one child of a display list. One key list serves all object types, and keys are read
// whatever the type is; ObjectSetupFields later picks the type-specific fields to store. `where`
// is the child's own path, for example "items[3].children[0]", and nested objects extend it.
ObjectData ParseObject(const json& j, const std::string& where) {
    CheckKeys(j, {"type", "src", "pkg", "id", "name", "x", "y", "width", "height", "scaleX", "scaleY", "pivotX",
                  "pivotY", "pivotAsAnchor", "alpha", "rotation", "visible", "touchable", "grayed", "sortingOrder",
                  "customData", "group", "gear", "relations", "title", "icon", "selected", "relatedController",
                  "relatedPage", "min", "max", "value", "color", "flip", "fillMethod", "fillAmount", "shape",
                  "lineSize", "lineColor", "fillColor", "cornerRadius", "url", "align", "valign", "fill", "autoSize",
                  "layout", "lineGap", "columnGap", "excludeInvisibles", "format", "lineCount", "columnCount",
                  "defaultItem", "virtual", "items", "playing", "frame", "text"},
              where);
    ObjectData o;
    // Tested separately because Named would turn a missing type into its fallback, an image.
    if (!j.contains("type")) Fail(where, "a child needs a \"type\"");
    o.type = Named(j, "type", kObjectTypes, ObjectType::Image, where);
    o.src = Get<std::string>(j, "src", "", where);
    o.pkg = Get<std::string>(j, "pkg", "", where);
    o.name = Get<std::string>(j, "name", "", where);
    // The id defaults to the name, so the name has to be read first. A child with neither keeps an
    // empty id.
    o.id = Get<std::string>(j, "id", o.name, where);
    o.x = Get<int>(j, "x", 0, where);
    o.y = Get<int>(j, "y", 0, where);
    // -1 stands for the source's own size, which keeps an omitted size apart from an explicit 0.
    o.width = Get<int>(j, "width", -1, where);
    o.height = Get<int>(j, "height", -1, where);
    o.scaleX = Get<float>(j, "scaleX", 1, where);
    o.scaleY = Get<float>(j, "scaleY", 1, where);
    o.pivotX = Get<float>(j, "pivotX", 0, where);
    o.pivotY = Get<float>(j, "pivotY", 0, where);
    o.pivotAsAnchor = Get<bool>(j, "pivotAsAnchor", false, where);
    o.alpha = Get<float>(j, "alpha", 1, where);
    o.rotation = Get<float>(j, "rotation", 0, where);
    o.visible = Get<bool>(j, "visible", true, where);
    o.touchable = Get<bool>(j, "touchable", true, where);
    o.grayed = Get<bool>(j, "grayed", false, where);
    o.sortingOrder = Get<int>(j, "sortingOrder", 0, where);
    o.customData = Get<std::string>(j, "customData", "", where);
    o.group = Get<std::string>(j, "group", "", where);
    // A present "gear" must be an object, so null is refused here. Without one, the controller
    // name and the page list stay empty.
    if (auto g = j.find("gear"); g != j.end()) {
        CheckKeys(*g, {"controller", "pages"}, where + ".gear");
        o.gearController = Get<std::string>(*g, "controller", "", where + ".gear");
        o.gearPages = Get<std::vector<std::string>>(*g, "pages", {}, where + ".gear");
    }
    if (auto r = j.find("relations"); r != j.end()) {
        if (!r->is_array()) Fail(where + ".relations", "expected an array");
        for (const auto& rel : *r) {
            CheckKeys(rel, {"target", "type"}, where + ".relations");
            RelationData d;
            d.target = Get<std::string>(rel, "target", "", where + ".relations");
            // An omitted type means 2, "size". An empty target stands for the parent, so a bare {}
            // relates the child to its parent by size.
            d.type = Named<uint8_t>(rel, "type",
                                    {{"width", 0}, {"height", 1}, {"size", 2}, {"rightRight", 3}, {"bottomBottom", 4}},
                                    2, where + ".relations");
            o.relations.push_back(d);
        }
    }
    o.title = Get<std::string>(j, "title", "", where);
    o.icon = Get<std::string>(j, "icon", "", where);
    o.selected = Get<bool>(j, "selected", false, where);
    o.relatedController = Get<std::string>(j, "relatedController", "", where);
    o.relatedPage = Get<std::string>(j, "relatedPage", "", where);
    o.min = Get<float>(j, "min", 0, where);
    o.max = Get<float>(j, "max", 100, where);
    o.value = Get<float>(j, "value", 0, where);
    o.color = Color(j, "color", o.color, where);
    o.flip = Named<uint8_t>(j, "flip", {{"none", 0}, {"horizontal", 1}, {"vertical", 2}, {"both", 3}}, 0, where);
    o.fillMethod = Get<uint8_t>(j, "fillMethod", 0, where);
    o.fillAmount = Get<float>(j, "fillAmount", 1, where);
    o.shape = Named<uint8_t>(j, "shape", {{"empty", 0}, {"rect", 1}, {"ellipse", 2}}, 1, where);
    o.lineSize = Get<int>(j, "lineSize", 1, where);
    o.lineColor = Color(j, "lineColor", o.lineColor, where);
    o.fillColor = Color(j, "fillColor", o.fillColor, where);
    o.cornerRadius = Get<float>(j, "cornerRadius", 0, where);
    o.url = Get<std::string>(j, "url", "", where);
    o.align = Named<uint8_t>(j, "align", {{"left", 0}, {"center", 1}, {"right", 2}}, 0, where);
    o.valign = Named<uint8_t>(j, "valign", {{"top", 0}, {"middle", 1}, {"bottom", 2}}, 0, where);
    o.fill = Named<uint8_t>(j, "fill",
                            {{"none", 0}, {"scale", 1}, {"scaleMatchHeight", 2}, {"scaleMatchWidth", 3},
                             {"scaleFree", 4}, {"scaleNoBorder", 5}},
                            0, where);
    o.autoSize = Get<bool>(j, "autoSize", false, where);
    // The same key has two vocabularies, chosen by the type read above. A list takes "row" as 1,
    // and any other type takes "horizontal" as 1; a word from the wrong set fails as unknown. Both
    // sets fall back to 0, meaning "column" for a list and "none" otherwise.
    o.layout = static_cast<uint8_t>(o.type == ObjectType::List
                                        ? Named<uint8_t>(j, "layout",
                                                         {{"column", 0}, {"row", 1}, {"flowHorizontal", 2}, {"flowVertical", 3}},
                                                         0, where)
                                        : Named<uint8_t>(j, "layout", {{"none", 0}, {"horizontal", 1}, {"vertical", 2}}, 0, where));
    o.lineGap = Get<int>(j, "lineGap", 0, where);
    o.columnGap = Get<int>(j, "columnGap", 0, where);
    o.excludeInvisibles = Get<bool>(j, "excludeInvisibles", false, where);
    if (auto f = j.find("format"); f != j.end()) o.format = ParseFormat(*f, where + ".format");
    o.lineCount = Get<int>(j, "lineCount", 0, where);
    o.columnCount = Get<int>(j, "columnCount", 0, where);
    o.defaultItem = Get<std::string>(j, "defaultItem", "", where);
    o.virtualList = Get<bool>(j, "virtual", false, where);
    // The entries are kept in source order. A missing "url" stays empty, which stands for the
    // list's default item.
    if (auto items = j.find("items"); items != j.end()) {
        if (!items->is_array()) Fail(where + ".items", "expected an array");
        for (const auto& it : *items) {
            CheckKeys(it, {"url", "title", "name"}, where + ".items");
            o.items.push_back({Get<std::string>(it, "url", "", where), Get<std::string>(it, "title", "", where),
                               Get<std::string>(it, "name", "", where)});
        }
    }
    o.playing = Get<bool>(j, "playing", true, where);
    o.frame = Get<int>(j, "frame", 0, where);
    // `text` is optional so that "no text given" differs from "empty text": without the key it
    // stays unset, while "" sets it to an empty string. Null is refused rather than read as
    // absent.
    if (auto t = j.find("text"); t != j.end()) {
        if (!t->is_string()) Fail(where + ".text", "expected a text");
        o.text = t->get<std::string>();
    }
    return o;
}

// The JSON kind alone picks the field to fill: a flag goes to `b`, a text to `s`, numbers to `f`.
// A single 0.5 gives f = {0.5, 0, 0, 0} and [10, 20] gives {10, 20, 0, 0}; whatever is not given
// keeps its zero or empty default.
TweenValueData ParseValue(const json& j, const std::string& where) {
    TweenValueData v;
    if (j.is_boolean()) {
        v.b = j.get<bool>();
    } else if (j.is_string()) {
        v.s = j.get<std::string>();
    } else if (j.is_number()) {
        v.f[0] = As<float>(j, where);
    } else if (j.is_array()) {
        // `f` holds four floats, so this limit keeps the loop below inside the array. An empty
        // array passes and leaves all four at zero.
        if (j.size() > 4) Fail(where, "at most four numbers");
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) Fail(where, "expected numbers");
            v.f[i] = As<float>(j[i], where + "[" + std::to_string(i) + "]");
        }
    } else {
        Fail(where, "a value is a number, up to four numbers, a flag or a text");
    }
    return v;
}

// Reads the component part of an item from the same JSON object as the item's head. It does no key
// check of its own on `j`: the caller has already run CheckKeys with the list that covers both
// parts.
ComponentData ParseComponent(const json& j, const std::string& where) {
    ComponentData c;
    c.width = Get<int>(j, "width", 0, where);
    c.height = Get<int>(j, "height", 0, where);
    c.pivotX = Get<float>(j, "pivotX", 0, where);
    c.pivotY = Get<float>(j, "pivotY", 0, where);
    c.pivotAsAnchor = Get<bool>(j, "pivotAsAnchor", false, where);
    c.clip = Get<bool>(j, "clip", false, where);
    c.opaque = Get<bool>(j, "opaque", true, where);
    c.customData = Get<std::string>(j, "customData", "", where);
    c.extension = Named(j, "extension", kObjectTypes, ObjectType::Component, where);
    // The source key is "mode", while the field is `buttonMode`.
    c.buttonMode = Named<uint8_t>(j, "mode", {{"common", 0}, {"check", 1}, {"radio", 2}}, 0, where);
    c.sound = Get<std::string>(j, "sound", "", where);
    c.soundVolume = Get<float>(j, "soundVolume", 1, where);
    c.titleType = Named<uint8_t>(j, "titleType", {{"percent", 0}, {"valueAndMax", 1}, {"value", 2}, {"max", 3}}, 0, where);
    c.reverse = Get<bool>(j, "reverse", false, where);
    c.dropdown = Get<std::string>(j, "dropdown", "", where);
    c.visibleItemCount = Get<int16_t>(j, "visibleItemCount", 10, where);
    if (auto ctrls = j.find("controllers"); ctrls != j.end()) {
        for (const auto& cj : *ctrls) {
            const std::string w = where + ".controllers";
            CheckKeys(cj, {"name", "pages", "selected"}, w);
            ControllerData d;
            d.name = Get<std::string>(cj, "name", "", w);
            // Position of the page in the list, used as the id of a page that has none. It
            // advances for pages with an id too: ["up", {"id": "x", "name": "down"}, "over"] gives
            // the ids "0", "x" and "2".
            int n = 0;
            for (const auto& p : cj.value("pages", json::array())) {
                if (p.is_string()) d.pages.emplace_back(std::to_string(n), p.get<std::string>());
                else d.pages.emplace_back(Get<std::string>(p, "id", std::to_string(n), w), Get<std::string>(p, "name", "", w));
                ++n;
            }
            d.selected = Get<int16_t>(cj, "selected", 0, w);
            c.controllers.push_back(std::move(d));
        }
    }
    if (auto kids = j.find("children"); kids != j.end()) {
        if (!kids->is_array()) Fail(where + ".children", "expected an array");
        // The index goes into the child's path, so a fault in the second child is reported under
        // ".children[1]".
        int i = 0;
        for (const auto& k : *kids) c.children.push_back(ParseObject(k, where + ".children[" + std::to_string(i++) + "]"));
    }
    if (auto trs = j.find("transitions"); trs != j.end()) {
        for (const auto& tj : *trs) {
            const std::string w = where + ".transitions";
            CheckKeys(tj, {"name", "autoPlay", "autoPlayTimes", "autoPlayDelay", "items"}, w);
            TransitionData t;
            t.name = Get<std::string>(tj, "name", "", w);
            t.autoPlay = Get<bool>(tj, "autoPlay", false, w);
            t.autoPlayTimes = Get<int>(tj, "autoPlayTimes", 1, w);
            t.autoPlayDelay = Get<float>(tj, "autoPlayDelay", 0, w);
            // value() returns a copy, or the empty array when the key is absent; the loop keeps
            // that temporary alive until it ends.
            for (const auto& ij : tj.value("items", json::array())) {
                CheckKeys(ij, {"time", "target", "type", "label", "value", "tween"}, w + ".items");
                TransitionItemData d;
                d.time = Get<float>(ij, "time", 0, w);
                d.target = Get<std::string>(ij, "target", "", w);
                d.type = Named(ij, "type", kActions, TransitionActionType::XY, w + ".items");
                d.label = Get<std::string>(ij, "label", "", w);
                // The presence of "tween" makes the item a tween, even when the object is empty.
                // Then the values come from its own "start" and "end", and a "value" beside it is
                // not read. An end point that is not given keeps the defaults of TweenValueData.
                if (auto tw = ij.find("tween"); tw != ij.end()) {
                    CheckKeys(*tw, {"duration", "ease", "repeat", "yoyo", "start", "end"}, w + ".tween");
                    d.tween = true;
                    d.duration = Get<float>(*tw, "duration", 0, w);
                    d.ease = Named(*tw, "ease", kEases, uint8_t{0}, w + ".tween");
                    d.repeat = Get<int>(*tw, "repeat", 0, w);
                    d.yoyo = Get<bool>(*tw, "yoyo", false, w);
                    if (tw->contains("start")) d.start = ParseValue((*tw)["start"], w + ".tween.start");
                    if (tw->contains("end")) d.end = ParseValue((*tw)["end"], w + ".tween.end");
                } else if (ij.contains("value")) {
                    // A plain action keeps its value in `start`, because that is the one value the
                    // package stores for an item without a tween.
                    d.start = ParseValue(ij["value"], w + ".value");
                }
                t.items.push_back(std::move(d));
            }
            c.transitions.push_back(std::move(t));
        }
    }
    return c;
}

}  // namespace

// Parses and checks the whole source. Text that is not valid JSON is reported with its line and
// column, other faults with the path of the key.
PackageData ParsePackageSource(const std::string& text) {
    json j;
    try {
        j = stalwyn::json::Parse(text, "");
    } catch (const stalwyn::json::TextError& e) {  // a syntax error, a number out of range ("1e309")
        // Named as the rest of the reader names keys: items by their index, the others under
        // "package".
        const std::string& key = e.keyPath();
        // A path such as "items[2].name" is kept, "variables.title" becomes
        // "package.variables.title", and an empty path becomes "package".
        const std::string where = key.starts_with("items") ? key : key.empty() ? "package" : "package." + key;
        Fail(where, "not JSON at " + e.lineAndColumn() + ": " + e.reason());
    }
    // Has to come before the reads below: nlohmann's value() throws its own type error on anything
    // but an object, and that would not be a PackageSourceError.
    CheckKeys(j, {"id", "name", "version", "dependencies", "variables", "items"}, "package");
    PackageData p;
    p.name = Get<std::string>(j, "name", "", "package");
    if (p.name.empty()) Fail("package", "a package needs a \"name\"");
    // The name is required, so this fallback guarantees an id unless the source gives an empty one
    // itself.
    p.id = Get<std::string>(j, "id", p.name, "package");
    // The version affects what gets encoded, not just a label: text formats gain extra fields from
    // 3 on.
    p.version = Get<uint16_t>(j, "version", 3, "package");
    for (const auto& d : j.value("dependencies", json::array())) {
        CheckKeys(d, {"id", "name"}, "package.dependencies");
        p.dependencies.emplace_back(Get<std::string>(d, "id", "", "package.dependencies"),
                                    Get<std::string>(d, "name", "", "package.dependencies"));
    }
    if (auto vars = j.find("variables"); vars != j.end()) {
        if (!vars->is_object()) Fail("package.variables", "expected an object of texts");
        // nlohmann::json keeps object keys sorted, so the variables are stored in key order,
        // whatever their order in the source.
        for (auto it = vars->begin(); it != vars->end(); ++it) {
            if (!it->is_string()) Fail("package.variables." + it.key(), "expected a text");
            p.variables.emplace_back(it.key(), it->get<std::string>());
        }
    }
    int index = 0;
    for (const auto& ij : j.value("items", json::array())) {
        const std::string where = "items[" + std::to_string(index++) + "]";
        ItemData item;
        // For an entry that is not an object, find() reports no key and the type falls back to
        // misc; the Get on the next line then refuses the entry with its index.
        item.type = Named(ij, "type", kItemTypes, PackageItemType::Misc, where);
        item.name = Get<std::string>(ij, "name", "", where);
        item.id = Get<std::string>(ij, "id", item.name, where);
        // The id falls back to the name, so this fails when both are missing or when "id" is given
        // as an empty text.
        if (item.id.empty()) Fail(where, "an item needs an \"id\" or a \"name\"");
        item.file = Get<std::string>(ij, "file", "", where);
        // Items are exported unless the source says otherwise, the reverse of the default in
        // ItemData.
        item.exported = Get<bool>(ij, "exported", true, where);
        item.width = Get<int>(ij, "width", 0, where);
        item.height = Get<int>(ij, "height", 0, where);
        // The allowed keys depend on the type, so they are checked in the branches and not before
        // the head is read. An image that lacks its "type" is treated as misc and fails on a key
        // like "scale9".
        switch (item.type) {
            case PackageItemType::Image: {
                CheckKeys(ij, {"type", "id", "name", "file", "exported", "width", "height", "scale9", "scaleByTile",
                               "drawRect", "uv", "rotated"},
                          where);
                // Presence of the key switches nine-slicing on. A null is found here but read by
                // Get as an empty list, so it fails the size check; that check also keeps the copy
                // within the four elements of `scale9`.
                if (auto s9 = ij.find("scale9"); s9 != ij.end()) {
                    auto v = Get<std::vector<int>>(ij, "scale9", {}, where);
                    if (v.size() != 4) Fail(where + ".scale9", "four numbers: x, y, width, height");
                    item.image.hasScale9 = true;
                    std::copy(v.begin(), v.end(), item.image.scale9);
                }
                item.image.scaleByTile = Get<bool>(ij, "scaleByTile", false, where);
                // By default the image fills its rectangle: a 64 by 32 item gets {0, 0, 64, 32}.
                // This relies on width and height having been read above. The default `uv`
                // likewise spans the full 0 to 1 range.
                auto dr = Get<std::vector<float>>(ij, "drawRect",
                                                  {0, 0, static_cast<float>(item.width), static_cast<float>(item.height)}, where);
                auto uv = Get<std::vector<float>>(ij, "uv", {0, 0, 1, 1}, where);
                // Both arrays in ImageData hold four floats, so the sizes must be known before the
                // copies.
                if (dr.size() != 4 || uv.size() != 4) Fail(where, "drawRect and uv take four numbers");
                std::copy(dr.begin(), dr.end(), item.image.drawRect);
                std::copy(uv.begin(), uv.end(), item.image.uv);
                item.image.rotated = Get<bool>(ij, "rotated", false, where);
                break;
            }
            case PackageItemType::Component:
                CheckKeys(ij, {"type", "id", "name", "file", "exported", "width", "height", "pivotX", "pivotY",
                               "pivotAsAnchor", "clip", "opaque", "customData", "extension", "mode", "sound",
                               "soundVolume", "titleType", "reverse", "dropdown", "visibleItemCount", "controllers",
                               "children", "transitions"},
                          where);
                item.component = std::make_shared<ComponentData>(ParseComponent(ij, where));
                // The item and its component share one size, taken from the same "width" and
                // "height" keys.
                item.component->width = item.width;
                item.component->height = item.height;
                break;
            case PackageItemType::MovieClip: {
                CheckKeys(ij, {"type", "id", "name", "file", "exported", "width", "height", "interval", "frames",
                               "swing", "repeatDelay"},
                          where);
                item.interval = Get<float>(ij, "interval", 0.1f, where);
                item.swing = Get<bool>(ij, "swing", false, where);
                item.repeatDelay = Get<float>(ij, "repeatDelay", 0.0f, where);
                // "frames": a frame count, or the frames themselves (an image item each, with its
                // extra seconds).
                const auto frames = ij.find("frames");
                // With an array the frame count is derived from it, so three frame objects give
                // frameCount 3 and the two cannot disagree. With a plain number `frames` stays
                // empty and just the count is known; an absent or null key gives 0.
                if (frames != ij.end() && frames->is_array()) {
                    for (size_t f = 0; f < frames->size(); ++f) {
                        const json& fj = (*frames)[f];
                        const std::string at = where + ".frames[" + std::to_string(f) + "]";
                        CheckKeys(fj, {"sprite", "delay"}, at);
                        MovieClipFrame frame;
                        frame.sprite = Get<std::string>(fj, "sprite", "", at);
                        if (frame.sprite.empty()) Fail(at, "a frame needs a \"sprite\" (an image item id)");
                        frame.delay = Get<float>(fj, "delay", 0.0f, at);
                        item.frames.push_back(std::move(frame));
                    }
                    item.frameCount = static_cast<int>(item.frames.size());
                } else {
                    item.frameCount = Get<int>(ij, "frames", 0, where);
                }
                break;
            }
            default:
                // Sounds, atlases, fonts and misc files have nothing beyond the common head.
                CheckKeys(ij, {"type", "id", "name", "file", "exported", "width", "height"}, where);
                break;
        }
        p.items.push_back(std::move(item));
    }
    return p;
}

// Parses and encodes in one step. The encoder can still refuse a source that parsed well, for
// example a child with more than 255 relations, whose count must fit one byte. Such a
// PackageFormatError is rethrown as PackageSourceError, so callers handle both stages alike; its
// message carries no key path.
std::vector<uint8_t> PackPackageSource(const std::string& json) {
    try {
        return EncodePackage(ParsePackageSource(json));
    } catch (const PackageFormatError& e) {
        throw PackageSourceError(e.what());
    }
}

}  // namespace stalwyn::ui
