#pragma once
// Implemented by components that want trigger events. A component derives from both
// engine::Component (or a subclass) and TriggerReceiver; the physics world finds it among the
// components of a collider's node.
//
// For each pair of overlapping colliders where at least one is a trigger, every enabled receiver
// on the first collider's node hears about the second collider and the other way round:
//   OnTriggerEnter  in the fixed step the overlap begins,
//   OnTriggerStay   in every later fixed step while it lasts,
//   OnTriggerExit   in the fixed step it ends, or at once when either collider is disabled,
//                   destroyed or its node deactivated (receivers that are themselves being
//                   switched off by that do not hear it).
// Colliders on the same node never pair.
namespace stalwyn::physics {

class Collider;

class TriggerReceiver {
public:
    virtual ~TriggerReceiver() = default;

    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
};

}  // namespace stalwyn::physics
