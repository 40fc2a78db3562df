#pragma once
// A UI package as data: what the package file holds, decoded. The codec turns it into bytes and
// back; the JSON source of the packer fills it; widgets are built from it. docs/CONTENT.md has
// the byte layout.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace stalwyn::ui {

enum class ObjectType : uint8_t {
    Image = 0,
    MovieClip = 1,
    Swf = 2,
    Graph = 3,
    Loader = 4,
    Group = 5,
    Text = 6,
    RichText = 7,
    InputText = 8,
    Component = 9,
    List = 10,
    Label = 11,
    Button = 12,
    ComboBox = 13,
    ProgressBar = 14,
    Slider = 15,
};
inline constexpr uint8_t kObjectTypeCount = 16;

enum class PackageItemType : uint8_t { Image = 0, MovieClip = 1, Sound = 2, Component = 3, Atlas = 4, Font = 5, Misc = 6 };
inline constexpr uint8_t kPackageItemTypeCount = 7;

/// Colours are 0xRRGGBBAA.
using Rgba = uint32_t;

struct TextFormatData {
    std::string font;
    int32_t size = 12;
    Rgba color = 0x000000FF;
    uint8_t align = 0;   // 0 left, 1 centre, 2 right
    uint8_t valign = 0;  // 0 top, 1 middle, 2 bottom
    int16_t lineSpacing = 3;
    int16_t letterSpacing = 0;
    bool ubb = false;
    uint8_t autoSize = 1;  // 0 none, 1 both, 2 height, 3 shrink, 4 ellipsis
    bool underline = false, italic = false, bold = false, singleLine = false;
    bool outline = false;
    Rgba outlineColor = 0x000000FF;
    float outlineWidth = 0;
    bool shadow = false;
    Rgba shadowColor = 0x000000FF;
    float shadowX = 0, shadowY = 0;
    bool templateVars = false;
    // From package version 3 on.
    bool strikethrough = false;
    float faceDilate = 0, outlineSoftness = 0, underlaySoftness = 0;
    // Text input only.
    std::string prompt, restrict;
    int32_t maxLength = 0;
    int32_t keyboardType = 0;
    bool password = false;
};

struct RelationData {
    std::string target;  // empty: the parent
    uint8_t type = 0;
};

struct ListItemData {
    std::string url;  // empty: the list's default item
    std::string title;
    std::string name;
};

/// One child of a component's display list.
struct ObjectData {
    ObjectType type = ObjectType::Image;
    std::string src;  // source item id
    std::string pkg;  // source package id, empty for the component's own package
    std::string id, name;
    int32_t x = 0, y = 0;
    int32_t width = -1, height = -1;  // -1: the source's own size
    float scaleX = 1, scaleY = 1, pivotX = 0, pivotY = 0;
    bool pivotAsAnchor = false;
    float alpha = 1, rotation = 0;
    bool visible = true, touchable = true, grayed = false;
    int32_t sortingOrder = 0;
    std::string customData;
    std::string group;
    // Shown only on these pages of a controller (block 1).
    std::string gearController;
    std::vector<std::string> gearPages;
    std::vector<RelationData> relations;
    // Instance overrides of extended components (block 4).
    std::string title, icon;
    bool selected = false;
    std::string relatedController, relatedPage;
    float min = 0, max = 100, value = 0;
    // Type-specific set-up (block 5).
    Rgba color = 0xFFFFFFFF;
    uint8_t flip = 0, fillMethod = 0;
    float fillAmount = 1;
    uint8_t shape = 1;  // graph: 0 empty, 1 rectangle, 2 ellipse
    int32_t lineSize = 1;
    Rgba lineColor = 0x000000FF, fillColor = 0xFFFFFFFF;
    float cornerRadius = 0;
    std::string url;
    uint8_t align = 0, valign = 0, fill = 0;
    bool autoSize = false;
    uint8_t layout = 0;
    int32_t lineGap = 0, columnGap = 0;
    bool excludeInvisibles = false;
    TextFormatData format;
    int32_t lineCount = 0, columnCount = 0;
    std::string defaultItem;
    bool virtualList = false;
    std::vector<ListItemData> items;
    bool playing = true;
    int32_t frame = 0;
    // Text (block 6).
    std::optional<std::string> text;
};

struct ControllerData {
    std::string name;
    std::vector<std::pair<std::string, std::string>> pages;  // (id, name)
    int16_t selected = 0;
};

struct TweenValueData {
    float f[4] = {0, 0, 0, 0};
    bool b = false;
    std::string s;
};

enum class TransitionActionType : uint8_t {
    XY = 0,
    Size = 1,
    Scale = 2,
    Pivot = 3,
    Alpha = 4,
    Rotation = 5,
    Color = 6,
    Visible = 7,
    Sound = 8,
    Transition = 9,
    Text = 10,
    Icon = 11,
};
inline constexpr uint8_t kTransitionActionCount = 12;

struct TransitionItemData {
    float time = 0;
    std::string target;  // object id; empty: the owner
    TransitionActionType type = TransitionActionType::XY;
    std::string label;
    bool tween = false;
    float duration = 0;
    uint8_t ease = 0;
    int32_t repeat = 0;
    bool yoyo = false;
    TweenValueData start, end;  // without a tween: start is the value
};

struct TransitionData {
    std::string name;
    bool autoPlay = false;
    int32_t autoPlayTimes = 1;
    float autoPlayDelay = 0;
    std::vector<TransitionItemData> items;
};

struct ComponentData {
    int32_t width = 0, height = 0;
    float pivotX = 0, pivotY = 0;
    bool pivotAsAnchor = false;
    bool clip = false;
    bool opaque = true;
    std::string customData;
    std::vector<ControllerData> controllers;
    std::vector<ObjectData> children;
    std::vector<TransitionData> transitions;
    /// What the component extends (Component, Label, Button, ComboBox, ProgressBar, Slider).
    ObjectType extension = ObjectType::Component;
    uint8_t buttonMode = 0;  // 0 common, 1 check, 2 radio
    std::string sound;
    float soundVolume = 1;
    uint8_t titleType = 0;
    bool reverse = false;
    std::string dropdown;
    int16_t visibleItemCount = 10;
};

struct ImageData {
    bool hasScale9 = false;
    int32_t scale9[4] = {0, 0, 0, 0};  // x, y, width, height
    bool scaleByTile = false;
    float drawRect[4] = {0, 0, 0, 0};  // x, y, width, height in the texture
    float uv[4] = {0, 0, 1, 1};        // u min, v min, u max, v max
    bool rotated = false;
};

/// One frame of a movie clip: the image item it shows and its extra seconds.
struct MovieClipFrame {
    std::string sprite;
    float delay = 0;
};

struct ItemData {
    PackageItemType type = PackageItemType::Image;
    std::string id, name, file;
    bool exported = false;
    int32_t width = 0, height = 0;
    ImageData image;
    std::shared_ptr<ComponentData> component;  // components only
    float interval = 0.1f;                     // movie clips
    int32_t frameCount = 0;
    bool swing = false;
    float repeatDelay = 0;
    std::vector<MovieClipFrame> frames;        // none in older packages
};

struct PackageData {
    std::string id, name;
    uint16_t version = 3;
    std::vector<std::pair<std::string, std::string>> dependencies;  // (id, name)
    std::vector<std::pair<std::string, std::string>> variables;     // (name, value)
    std::vector<ItemData> items;
};

}  // namespace stalwyn::ui
