/*
 * Holds the three lists of type names as constants that are filled during static initialization,
 * so the initializer of a global in another source file must not count on them being ready.
 */
#include "platform/lua/LuaExport.h"

namespace stalwyn::lua {

// "Dictionary_string_string" is one entry, spelled as a plain identifier that Lua accepts as a
// name.
const std::vector<std::string> LuaExport::luaExportTypes = {
    "Time",
    "Animator",
    "Vector2",
    "Vector3",
    "Color",
    "Quaternion",
    "Node",
    "Camera",
    "RaycastHit",
    "Collider",
    "PlayerPrefs",
    "Space",
    "ParticleSystem",
    "PlayableDirector",
    "Transform",
    "Application",
    "Ray",
    "RenderTexture",
    "RawImage",
    "AnimatorStateInfo",
    "Rect",
    "KeyCode",
    "WaitForSeconds",
    "IEnumerator",
    "Dictionary_string_string",
    "EnvLightController",
    "ImageSaveTool",
};

// Types in the direction script to toolkit; a callback type that a script function is turned into
// belongs in CallLua instead.
const std::vector<std::string> LuaExport::LuaCall = {
    "EventContext",   "EventDispatcher", "EventListener", "InputEvent",   "DisplayObject",
    "Container",      "Stage",           "Controller",    "GObject",      "GGraph",
    "GGroup",         "GImage",          "GLoader",       "GMovieClip",   "GTextField",
    "GRichTextField", "GTextInput",      "GComponent",    "GList",        "GRoot",
    "GLabel",         "GButton",         "GComboBox",     "GProgressBar", "GSlider",
    "TextFormat",     "PopupMenu",       "ScrollPane",    "Transition",   "UIPackage",
    "Window",         "GObjectPool",     "Relations",     "RelationType", "Timers",
    "GTween",         "GTweener",        "EaseType",      "TweenValue",   "UIObjectFactory",
    "GoWrapper",
};

// The opposite direction: through these types the toolkit calls back into Lua.
const std::vector<std::string> LuaExport::CallLua = {
    "EventCallback0",       "EventCallback1", "ListItemRenderer",
    "PlayCompleteCallback", "TransitionHook",
};

}  // namespace stalwyn::lua
