// The Lua fragments of the camera clips for the skill scripts' configuration.
#include "sequences/skill/ImpulseSourceTrack.h"
#include "sequences/skill/LuaFragment.h"

namespace stalwyn {

std::string ImpulseSourceClip::ExportLua() const {
    LuaFragment fragment;
    fragment.Vec3XYZ("amplitude", amplitude).Vec3XYZ("frequency", frequency);
    std::string constant = "{x = ";
    constant += CommonFuns::ConvertLuaBoolStr(xConstant);
    constant += ", y = ";
    constant += CommonFuns::ConvertLuaBoolStr(yConstant);
    constant += ", z = ";
    constant += CommonFuns::ConvertLuaBoolStr(zConstant);
    constant += "}";
    fragment.Raw("constant", constant);
    return fragment.Take();
}

}  // namespace stalwyn
