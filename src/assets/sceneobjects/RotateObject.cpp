/*
 * Each Update turns the node by rotationSpeed times deltaTime: at 50, a 0.02 second frame gives
 * one degree.
 */
#include "assets/sceneobjects/RotateObject.h"

#include "platform/engine/Node.h"
#include "platform/engine/Time.h"

namespace stalwyn {

void RotateObject::Update() {
    node()->Rotate(rotationAxis, rotationSpeed * engine::Time::deltaTime(), engine::Space::Self);
}

}  // namespace stalwyn
