// Script binding of the tween driver. Overloads are told apart by the number and kinds of the
// arguments; an argument with a default gets one overload per length. Script functions become
// plain callbacks: a function alone is called without arguments, a function and a table (the
// script-callback form) are called with the table.
#include "lua/libs/RegisterLuaLibs.h"
#include "lua/libs/tween/TweenDriver.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"
#include "platform/lua/LuaTable.h"

namespace stalwyn::lua {
namespace {

using D = TweenDriver;
using N = std::shared_ptr<engine::Node>;
using T = std::shared_ptr<tween::Tween>;
using Fn = LuaFunction;
using Tbl = LuaTable;

// An invalid script function becomes an empty Call rather than a lambda that would fail when
// raised, so the driver can see that there is no callback. The lambda holds its own copy of f,
// because the tween raises it long after this function has returned.
D::Call Plain(const Fn& f) {
    if (!f.valid()) return nullptr;
    return [f] { f.Call(); };
}
// Differs from Plain only in the argument. One table can be given to several wrappers, as the flip
// shapes do, since each lambda captures its own LuaTable handle.
D::Call WithTable(const Fn& f, const Tbl& t) {
    if (!f.valid()) return nullptr;
    return [f, t] {
        // The table is tested when the callback fires, not when it is wrapped. With an invalid
        // table the script function is still called, just without an argument, so the result then
        // matches Plain.
        if (t.valid())
            f.Call(t);
        else
            f.Call();
    };
}

// Wraps the two script functions separately: an invalid one leaves its std::function empty and the
// other still works. The update function gets the current number on each call, the end function
// the final one. The handle is returned so that the script can later pass it to Kill, Play or
// Pause.
T ValueTween(float from, float to, float t, const Fn& update, const Fn& end, int ease, float delay) {
    D::UpdateValueTween u, e;
    if (update.valid()) u = [update](float v) { update.Call(v); };
    if (end.valid()) e = [end](float v) { end.Call(v); };
    return D::TweenToValue(from, to, t, u, e, ease, delay);
}
// The Vector3 twin of ValueTween, with the same rules for invalid functions. A change to the
// callback handling in one belongs in the other too.
T VectorTween(Vector3 from, Vector3 to, float t, const Fn& update, const Fn& end, int ease,
              float delay) {
    D::UpdateVectorTween u, e;
    if (update.valid()) u = [update](Vector3 v) { update.Call(v); };
    if (end.valid()) e = [end](Vector3 v) { end.Call(v); };
    return D::TweenToValue(from, to, t, u, e, ease, delay);
}


// UI overload shapes.
using U = D::UiPtr;
using I = D::ImagePtr;
// Default arguments are not part of a function's type, so a binding made from the driver's address
// would demand every argument. Each shorter call therefore needs a function of its own, and the
// defaults (here ease 0 and delay 0) are filled in by the C++ call inside it.
void UiAnchorX(U r, float x, float d) { D::DOAnchorPosX(r, x, d); }
void UiAnchorXE(U r, float x, float d, int e) { D::DOAnchorPosX(r, x, d, e); }
void UiAnchorXED(U r, float x, float d, int e, float delay) { D::DOAnchorPosX(r, x, d, e, delay); }
void UiAnchorY(U r, float y, float d) { D::DOAnchorPosY(r, y, d); }
// The fourth argument is a delay here but an ease in UiAnchorXE. From a script, DOAnchorPosY(r,
// 100, 0.5, 1) waits 1 before moving, while DOAnchorPosX(r, 100, 0.5, 1) starts at once with ease
// 1.
void UiAnchorYD(U r, float y, float d, float delay) { D::DOAnchorPosY(r, y, d, delay); }
void UiAnchor(U r, float x, float y, float d) { D::DOAnchorPos(r, x, y, d); }
// The default-constructed table selects the branch of WithTable that calls the function without
// arguments.
void UiAnchorCall(U r, float x, float y, float d, Fn call) { D::DOAnchorPos(r, x, y, d, WithTable(call, Tbl())); }
void UiAnchorCallTbl(U r, float x, float y, float d, Fn call, Tbl t) { D::DOAnchorPos(r, x, y, d, WithTable(call, t)); }
// Shares the script name DOMoveX with the node shapes Fn17 and Fn18. Those take three or four
// arguments and this one six, so a widget call has to supply both the function and the table.
void UiMoveX(U r, float from, float to, float t, Fn call, Tbl lua) { D::DOMoveX(r, from, to, t, WithTable(call, lua)); }
void UiMoveXD(U r, float from, float to, float t, Fn call, Tbl lua, float delay) {
    D::DOMoveX(r, from, to, t, WithTable(call, lua), delay);
}
void UiLocalMoveX(U r, float x, float t, Fn call, Tbl lua) { D::DOLocalMoveX(r, x, t, WithTable(call, lua)); }
void UiAlpha(U g, float v, float t) { D::DOAlpha(g, v, t); }
void UiAlphaD(U g, float v, float t, float delay) { D::DOAlpha(g, v, t, delay); }
void UiImageAlpha(I i, float v, float t) { D::DOImageAlpha(i, v, t); }
// Uses Plain, so the script function receives no table; this name has no shape that accepts one.
void UiImageAlphaCall(I i, float v, float t, Fn call) { D::DOImageAlpha(i, v, t, Plain(call)); }
// The six fill shapes take three to eight arguments, each a different number, so the count alone
// picks one. A new shape of an existing length would have to differ in the kind of some argument.
void UiFill(I i, float v, float t) { D::DOFillAmount(i, v, t); }
void UiFillFrom(I i, float a, float b, float t) { D::DOFillAmount(i, a, b, t); }
// The five-argument form takes a part and a whole instead of a start and an end: e = 30 with total
// = 120 fills to 0.25. The delay is mandatory, because four arguments would select UiFillFrom.
void UiFillOf(I i, float e, float total, float t, float delay) { D::DOFillAmountOf(i, e, total, t, delay); }
// The driver overload with a callback has no defaults, so the flag and the delay are spelled out
// here.
void UiFillCall(I i, float a, float b, float t, Fn call, Tbl lua) {
    D::DOFillAmount(i, a, b, t, WithTable(call, lua), false, 0.0f);
}
// The bool is handed on unchanged as the driver's timeScaleAble argument, for which UiFillCall
// passes false.
void UiFillCallScaled(I i, float a, float b, float t, Fn call, Tbl lua, bool unscaled) {
    D::DOFillAmount(i, a, b, t, WithTable(call, lua), unscaled, 0.0f);
}
void UiFillCallScaledD(I i, float a, float b, float t, Fn call, Tbl lua, bool unscaled, float delay) {
    D::DOFillAmount(i, a, b, t, WithTable(call, lua), unscaled, delay);
}
// Bound under TweenToValue beside the number and vector tweens. It is recognised by its image as
// first argument and, unlike ValueTween, gives the script no handle.
void UiImageValue(I i, float a, float b, float t) { D::TweenToValue(i, a, b, t); }
void UiImageValueHide(I i, float a, float b, float t, bool) { D::TweenToValue(i, a, b, t); }

// Overload shapes of the script calls, one function each.
auto Fn1(N n, N t, float d) { D::DOLocalMoveTo(n, t, d); }
// Four arguments, as in Fn3; the kind of the last one decides, a function here and an ease number
// there. The driver returns a sequence for this form, but the body drops it, so the script gets
// nothing back.
auto Fn2(N n, N t, float time, Fn call) { D::DOLocalMoveTo(n, t, time, Plain(call)); }
auto Fn3(N n, N t, float d, int e) { D::DOLocalMoveTo(n, t, d, e); }
auto Fn4(N n, float x, float y, float z, float d) { D::DOLocalMove(n, x, y, z, d); }
auto Fn5(N n, float x, float y, float z, float d, int e) { D::DOLocalMove(n, x, y, z, d, e); }
// Told from Fn5 by its sixth argument, a function instead of an ease. As in Fn2, the sequence is
// not returned.
auto Fn6(N n, float x, float y, float z, float t, Fn call) {
                      D::DOLocalMove(n, x, y, z, t, Plain(call));
                  }
// The Vector3 forms return the tween, which the x, y, z forms do not. A script that wants to pause
// or kill just this move has to use one of them.
auto Fn7(N n, Vector3 v, float d) { return D::DOLocalMove(n, v, d); }
auto Fn8(N n, Vector3 v, float d, int e) { return D::DOLocalMove(n, v, d, e); }
// The only shape of this name that lets the script choose autoKill; Fn7 and Fn8 leave it at true.
// It has as many arguments as Fn4 and is told apart by the vector in second place.
auto Fn9(N n, Vector3 v, float d, int e, bool k) { return D::DOLocalMove(n, v, d, e, k); }
auto Fn10(N n, float x, float y, float z, float t, Fn call) {
            D::BattleDOLocalMove(n, x, y, z, t, Plain(call));
        }
auto Fn11(N n, N t, float d) { D::DOMoveTo(n, t, d); }
// Five arguments can only match the driver overload that ends in an ease, which is a local move
// with ease 1. The call DOMove(n, 1, 2, 3, 0.5) thus works in the parent's space.
auto Fn12(N n, float x, float y, float z, float d) { D::DOMove(n, x, y, z, d); }
auto Fn13(N n, float x, float y, float z, float d, int e) { D::DOMove(n, x, y, z, d, e); }
// The function in sixth place selects the driver's Call overload, where a number there leads to
// the local move of Fn13.
auto Fn14(N n, float x, float y, float z, float d, Fn call) { D::DOMove(n, x, y, z, d, Plain(call)); }
// Adding the table changes the driver method, not just the callback: this shape goes to
// DOMoveWithCallback, a world move. The same coordinates can therefore lead to a different place
// than in Fn12 when the parent is not at the origin.
auto Fn15(N n, float x, float y, float z, float d, Fn call, Tbl t) {
                      D::DOMoveWithCallback(n, x, y, z, d, WithTable(call, t));
                  }
// Gives DOMove a three-argument form that moves along x only: DOMove(n, 5, 1) goes to x = 5 in 1,
// while a node in second place selects Fn11.
auto Fn16(N n, float x, float d) { D::DOMoveX(n, x, d); }
// Same body as Fn16 but bound as DOMoveX, so a change to one script name does not reach the other
// by itself.
auto Fn17(N n, float x, float d) { D::DOMoveX(n, x, d); }
auto Fn18(N n, float x, float d, int e) { D::DOMoveX(n, x, d, e); }
auto Fn19(N n, float x, float d) { D::DOLocalMoveX(n, x, d); }
auto Fn20(N n, float x, float d, int e) { D::DOLocalMoveX(n, x, d, e); }
// Y is the only single-axis local move whose driver method returns a tween, so its two shapes pass
// the handle on and the x and z shapes return nothing.
auto Fn21(N n, float y, float d) { return D::DOLocalMoveY(n, y, d); }
auto Fn22(N n, float y, float d, int e) { return D::DOLocalMoveY(n, y, d, e); }
auto Fn23(N n, float z, float d) { D::DOLocalMoveZ(n, z, d); }
auto Fn24(N n, float z, float d, int e) { D::DOLocalMoveZ(n, z, d, e); }
// This name has a single shape, so the function and its table are part of every call.
auto Fn25(N n, float y, float d, Fn call, Tbl t) { D::DOMoveY(n, y, d, WithTable(call, t)); }
auto Fn26(N n, float z, float d, Fn call, Tbl t) { D::DoMoveZ(n, z, d, WithTable(call, t)); }
auto Fn27(N n, float x, float y, float z, float d, Fn call, Tbl t) {
            D::DoLocalMove(n, x, y, z, d, WithTable(call, t));
        }
auto Fn28(N n, float h, float t) { D::MoveAddPosY(n, h, t); }
auto Fn29(N n, float h, float t, int e) { D::MoveAddPosY(n, h, t, e); }
// The order is ease, then delay. DoDelayScale takes them the other way round (see Fn53), so
// arguments cannot be copied from one call to the other.
auto Fn30(N n, float h, float t, int e, float delay) { D::MoveAddPosY(n, h, t, e, delay); }
// Neither Plain nor WithTable fits, because this callback receives the node that the driver passes
// to it. The explicit D::NodeCall gives the conditional a common type, as a bare lambda and
// nullptr have none; an invalid function yields an empty callback.
auto Fn31(N n, N target, float d, Fn call) {
            D::HangUpAnimator(n, target, d, call.valid() ? D::NodeCall([call](N t) { call.Call(t); }) : nullptr);
        }
auto Fn32(N n, N t, float d) { D::DOLocalRotateTo(n, t, d); }
auto Fn33(N n, N t, float d, int e) { D::DOLocalRotateTo(n, t, d, e); }
// Angles return the tween, whereas the target-node shapes Fn32 and Fn33, bound under the same
// script name, return nothing.
auto Fn34(N n, float x, float y, float z, float d) { return D::DOLocalRotate(n, x, y, z, d); }
auto Fn35(N n, float x, float y, float z, float d, int e) {
                      return D::DOLocalRotate(n, x, y, z, d, e);
                  }
auto Fn36(N n, float x, float y, float z, float d) { D::DOLocalRotateFast(n, x, y, z, d); }
auto Fn37(N n, float x, float y, float z, float d, int e) {
                      D::DOLocalRotateFast(n, x, y, z, d, e);
                  }
auto Fn38(N n, float x, float y, float z, float d) { D::DORotate(n, x, y, z, d); }
auto Fn39(N n, float x, float y, float z, float d, int e) { D::DORotate(n, x, y, z, d, e); }
// One table serves both callbacks. Each function is wrapped separately, so either may be invalid
// without affecting the other.
auto Fn40(N n, float one, float two, float d, Fn c1, Fn c2, Tbl t) {
            D::FlipAnimator(n, one, two, d, WithTable(c1, t), WithTable(c2, t));
        }
auto Fn41(N n, N t, float d) { D::DOScaleTo(n, t, d); }
auto Fn42(N n, float v, float d) { D::DOScale(n, v, d); }
// Four arguments mean a uniform scale from a to b: DOScale(n, 1, 2, 0.5) grows from 1 to 2 in 0.5.
// Separate axes need the five arguments of Fn44.
auto Fn43(N n, float a, float b, float d) { D::DOScale(n, a, b, d); }
auto Fn44(N n, float x, float y, float z, float d) { D::DOScale(n, x, y, z, d); }
auto Fn45(N n, float x, float y, float z, float d, float delay) { D::DOScale(n, x, y, z, d, delay); }
auto Fn46(N n, float x, float d) { D::DOScaleX(n, x, d); }
auto Fn47(N n, float x, float d, float delay) { D::DOScaleX(n, x, d, delay); }
auto Fn48(N n, float one, float two, float d, Fn c1, Fn c2, Tbl t) {
            D::FlipDOScaleX(n, one, two, d, WithTable(c1, t), WithTable(c2, t));
        }
auto Fn49(N n, float s, float t) { D::DOScaleCallBack(n, s, t); }
auto Fn50(N n, float s, float t, int e) { D::DOScaleCallBack(n, s, t, e); }
auto Fn51(N n, float s, float t) { D::DoDelayScale(n, s, t); }
auto Fn52(N n, float s, float t, float delay) { D::DoDelayScale(n, s, t, delay); }
// Delay comes before ease, so the four-argument form Fn52 sets a delay: DoDelayScale(n, 2, 0.5, 1)
// waits 1 and keeps ease 0.
auto Fn53(N n, float s, float t, float delay, int e) { D::DoDelayScale(n, s, t, delay, e); }
auto Fn54(N n, float s, float t) { D::DoScaleY(n, s, t); }
auto Fn55(N n, float s, float t, float delay) { D::DoScaleY(n, s, t, delay); }
// Returns the driver's float to the script, a plain number and not a tween that could be killed.
auto Fn56(N n, float o, float oz, float d, float dz) {
                      return D::DOOtherShipFastDisappear(n, o, oz, d, dz);
                  }
auto Fn57(N n, float o, float oz, float d, float dz, int e) {
                      return D::DOOtherShipFastDisappear(n, o, oz, d, dz, e);
                  }
// Returns the sequence, so the script can control the whole composite through one handle. The
// function stands before ease and delay and so keeps its place in all three lengths.
auto Fn58(N n, Vector3 p, Vector3 s, float d, Fn call) {
                      return D::DOObjectTweens(n, p, s, d, Plain(call));
                  }
auto Fn59(N n, Vector3 p, Vector3 s, float d, Fn call, int e) {
                      return D::DOObjectTweens(n, p, s, d, Plain(call), e);
                  }
auto Fn60(N n, Vector3 p, Vector3 s, float d, Fn call, int e, float delay) {
                      return D::DOObjectTweens(n, p, s, d, Plain(call), e, delay);
                  }
auto Fn61(N n) { return D::IsTweening(n); }
auto Fn62(N n, bool playing) { return D::IsTweening(n, playing); }
// The number shapes Fn63 to Fn65 and the vector shapes Fn66 to Fn68 have the same lengths, so the
// kind of the first argument separates them.
auto Fn63(float from, float to, float t, Fn u, Fn e) {
                      return ValueTween(from, to, t, u, e, 0, 0);
                  }
auto Fn64(float from, float to, float t, Fn u, Fn e, int ease) {
                      return ValueTween(from, to, t, u, e, ease, 0);
                  }
auto Fn65(float from, float to, float t, Fn u, Fn e, int ease, float delay) {
                      return ValueTween(from, to, t, u, e, ease, delay);
                  }
auto Fn66(Vector3 from, Vector3 to, float t, Fn u, Fn e) {
                      return VectorTween(from, to, t, u, e, 0, 0);
                  }
auto Fn67(Vector3 from, Vector3 to, float t, Fn u, Fn e, int ease) {
                      return VectorTween(from, to, t, u, e, ease, 0);
                  }
auto Fn68(Vector3 from, Vector3 to, float t, Fn u, Fn e, int ease, float delay) {
                      return VectorTween(from, to, t, u, e, ease, delay);
                  }

// Makes the handle types and the driver known to one Lua state. Shapes listed in one Function call
// share a script name, which often differs from the driver's: DOLocalMoveTo is reached as
// DOLocalMove and DOFillAmountOf as DOFillAmount.
void Install(lua_State* L) {
    LuaSharedClass<tween::Tween>(L, "Tween");
    // Tweener and Sequence name Tween as their base, so that a sequence returned by DOObjectTweens
    // can be given to Kill or Pause, which take a Tween.
    LuaSharedClass<tween::Tweener>(L, "Tweener").Base<tween::Tween>();
    LuaSharedClass<tween::Sequence>(L, "Sequence").Base<tween::Tween>();

    // Driver methods without overloads or defaults are bound directly by address; the others go
    // through the shape functions, as an overloaded name has no single address. Reset and
    // battleTweenCount are not bound, so scripts cannot call them.
    LuaClass<TweenDriver>(L, "TweenDriver")
        // moves
        .Function<&Fn1,
                  &Fn2,
                  &Fn3,
                  &Fn4,
                  &Fn5,
                  &Fn6,
                  &Fn7,
                  &Fn8,
                  &Fn9>(
            "DOLocalMove")
        .Function<&Fn10>("BattleDOLocalMove")
        .Function<&Fn11,
                  &Fn12,
                  &Fn13,
                  &Fn14,
                  &Fn15,
                  &Fn16>("DOMove")
        .Function<&Fn17,
                  &Fn18, &UiMoveX, &UiMoveXD>("DOMoveX")
        .Function<&Fn19,
                  &Fn20, &UiLocalMoveX>("DOLocalMoveX")
        .Function<&Fn21,
                  &Fn22>("DOLocalMoveY")
        .Function<&Fn23,
                  &Fn24>("DOLocalMoveZ")
        .Function<&Fn25>("DOMoveY")
        .Function<&Fn26>("DoMoveZ")
        .Function<&Fn27>("DoLocalMove")
        .Function<&D::DOLocalMoveHide>("DOLocalMoveHide")
        .Function<&Fn28,
                  &Fn29,
                  &Fn30>(
            "MoveAddPosY")
        .Function<&D::DOPositionFadeIn>("DOPositionFadeIn")
        .Function<&D::HangUpStartAnimator>("HangUpStartAnimator")
        .Function<&Fn31>("HangUpAnimator")
        .Function<&D::ChatMoveAnimator>("ChatMoveAnimator")
        // rotations
        .Function<&Fn32,
                  &Fn33,
                  &Fn34,
                  &Fn35>("DOLocalRotate")
        .Function<&Fn36,
                  &Fn37>("DOLocalRotateFast")
        .Function<&Fn38,
                  &Fn39>(
            "DORotate")
        .Function<&Fn40>("FlipAnimator")
        .Function<&D::Shake>("Shake")
        // scales
        .Function<&Fn41,
                  &Fn42,
                  &Fn43,
                  &Fn44,
                  &Fn45>(
            "DOScale")
        .Function<&Fn46,
                  &Fn47>("DOScaleX")
        .Function<&Fn48>("FlipDOScaleX")
        .Function<&D::DOScaleSmall>("DOScaleSmall")
        .Function<&D::DOScaleToNormal>("DOScaleToNormal")
        .Function<&D::DOAnimationScale>("DOAnimationScale")
        .Function<&Fn49,
                  &Fn50>("DOScaleCallBack")
        .Function<&Fn51,
                  &Fn52,
                  &Fn53>(
            "DoDelayScale")
        .Function<&Fn54,
                  &Fn55>("DoScaleY")
        .Function<&D::ScaleAnimator>("ScaleAnimator")
        // composites and control
        .Function<&Fn56,
                  &Fn57>("DOOtherShipFastDisappear")
        .Function<&Fn58,
                  &Fn59,
                  &Fn60>("DOObjectTweens")
        .Function<&D::DOKill>("DOKill")
        .Function<&D::KillAll>("KillAll")
        .Function<&D::Kill>("Kill")
        .Function<&D::Play>("Play")
        .Function<&D::Pause>("Pause")
        .Function<&D::IsActive>("IsActive")
        .Function<&D::IsPlaying>("IsPlaying")
        .Function<&Fn61,
                  &Fn62>("IsTweening")
        .Function<&D::BattleTweenKill>("BattleTweenKill")
        // values, material, camera
        .Function<&Fn63,
                  &Fn64,
                  &Fn65,
                  &Fn66,
                  &Fn67,
                  &Fn68, &UiImageValue, &UiImageValueHide>("TweenToValue")
        .Function<&D::PSTweenToValue>("PSTweenToValue")
        .Function<&UiAnchorX, &UiAnchorXE, &UiAnchorXED>("DOAnchorPosX")
        .Function<&UiAnchorY, &UiAnchorYD>("DOAnchorPosY")
        .Function<&UiAnchor, &UiAnchorCall, &UiAnchorCallTbl>("DOAnchorPos")
        .Function<&D::OtherSmallMapMove>("OtherSmallMapMove")
        .Function<&D::DOLoopAnchorPosY>("DOLoopAnchorPosY")
        .Function<&D::DOMoveXCallBack>("DOMoveXCallBack")
        .Function<&UiAlpha, &UiAlphaD>("DOAlpha")
        .Function<&UiImageAlpha, &UiImageAlphaCall>("DOImageAlpha")
        .Function<&D::DoAlphaSin>("DoAlphaSin")
        .Function<&D::DOCanvasGroupKill>("DOCanvasGroupKill")
        .Function<&UiFill, &UiFillFrom, &UiFillOf, &UiFillCall, &UiFillCallScaled, &UiFillCallScaledD>(
            "DOFillAmount")
        .Function<&D::DOFloat>("DOFloat")
        .Function<&D::DOFieldOfView>("DOFieldOfView")
        .Function<&D::DOVirtualCameraFov>("DOVirtualCameraFov");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

// Install has internal linkage through the unnamed namespace, so this function is the way in from
// other source files.
void InstallTweenDriverLua(lua_State* L) { lua::Install(L); }

}  // namespace stalwyn
