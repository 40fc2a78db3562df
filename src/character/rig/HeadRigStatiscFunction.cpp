/*
 * Lets scripts steer a character's head rig by node. Each call looks up the controller on the
 * given node and passes the request on, so a dead node or one without a controller changes
 * nothing. Aiming also switches on the node's rig builder and resolves an optional child path
 * before the controller gets its target.
 */
#include "character/rig/HeadRigStatiscFunction.h"

#include "character/rig/HeadRigController.h"
#include "lua/libs/transform/TransformStaticFunctions.h"

namespace stalwyn::character {

namespace {

std::shared_ptr<HeadRigController> ControllerOf(const std::shared_ptr<engine::Node>& n) {
    return engine::IsAlive(n) ? n->GetComponent<HeadRigController>() : nullptr;
}

}  // namespace

void HeadRigStatiscFunction::SetRigTransform(const NodePtr& currobj, const NodePtr& target, const std::string& path,
                                             bool doNow) {
    auto controller = ControllerOf(currobj);
    if (!controller) return;
    if (auto builder = currobj->GetComponent<constraints::RigBuilder>(); builder && !builder->enabled())
        builder->setEnabled(true);
    NodePtr aimAt = target;
    if (!path.empty()) aimAt = engine::IsAlive(target) ? TransformStaticFunctions::GetChild(target, path) : nullptr;
    // A path that leads to no live node keeps the current aim; dropping it takes
    // RemoveRigTransform.
    if (!engine::IsAlive(aimAt)) return;
    controller->SetTarget(aimAt, doNow);
}

void HeadRigStatiscFunction::RemoveRigTransform(const NodePtr& currobj) {
    if (auto controller = ControllerOf(currobj)) controller->RemoveTarget();
}

void HeadRigStatiscFunction::SetRigWeightOrLimit(const NodePtr& currobj, const std::string& kind, float x, float w) {
    auto c = ControllerOf(currobj);
    if (!c) return;
    // Weights and `totaltime` use `x` alone. For limits `x` is the minimum and `w` the maximum, so
    // "headrotlimit" with -40 and 40 gives -40 to 40. An unknown kind is ignored.
    if (kind == "headweight") c->setHeadWeight(x);
    else if (kind == "leyeweight") c->setLeftEyeWeight(x);
    else if (kind == "reyeweight") c->setRightEyeWeight(x);
    else if (kind == "headrotlimit") c->setHeadRotMinMax({x, w});
    else if (kind == "leyerotlimit") c->setLeyeRotMinMax({x, w});
    else if (kind == "reyerotlimit") c->setReyeRotMinMax({x, w});
    else if (kind == "totaltime") c->animationTotalTime = x;
    else if (kind == "rolerotlimit") c->SetRoleRotLimit(currobj, x, w);
}

}  // namespace stalwyn::character
