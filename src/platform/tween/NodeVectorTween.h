#pragma once
// A tween of one vector of a node (its position, local position or scale), written straight into
// the node: no callbacks per tick. The node is its target and guard; the tween checks the node
// before every write, so the plain pointer is never used after the node is gone.
//
// While such a tween runs inside one loop, the manager moves it with `Step`, a typed update that
// does exactly what the general one does there; the start, loop ends, completion and everything
// with callbacks go through the general update.
#include <cmath>
#include <memory>

#include "platform/engine/Node.h"
#include "platform/tween/Tween.h"

namespace stalwyn::tween {

class NodeVectorTween final : public Tweener {
public:
    enum class Slot : uint8_t { Position, LocalPosition, LocalScale };

    static std::shared_ptr<NodeVectorTween> Create(const std::shared_ptr<engine::Node>& node, Slot slot,
                                                   Vector3 end, float duration);
    NodeVectorTween(const std::shared_ptr<engine::Node>& node, Slot slot, Vector3 end, float duration);

    /// Moves the tween by `seconds` when that keeps it inside its current loop; returns false
    /// (having changed nothing) when the general update has to do it.
    bool Step(float seconds) {
        if (!started_ || !playing_ || completed_ || killed_ || hasOnUpdate_ || parent_ || duration_ <= 0.0f)
            return false;
        // A guard gone (or set to something else) is the general update's to handle.
        if (guard_.key != static_cast<const engine::Object*>(node_) || guard_.weak.expired() || !node_->IsAlive())
            return false;
        const float elapsed = elapsed_ + (seconds > 0.0f ? seconds : 0.0f);
        const float t = elapsed - delay_ > 0.0f ? elapsed - delay_ : 0.0f;
        if (loops_ >= 0 && t >= duration_ * static_cast<float>(loops_)) return false;
        // The general update's loop is floor(t / duration), capped at the last loop; staying in
        // the current one is the same test on the quotient.
        const float q = t / duration_;
        const auto loopStart = static_cast<float>(currentLoop_);
        const bool last = loops_ >= 0 && currentLoop_ == loops_ - 1;
        if (q < loopStart || (q >= loopStart + 1.0f && !last)) return false;
        const int loop = currentLoop_;
        const float local = t - loopStart * duration_;
        elapsed_ = elapsed;
        Write(loopType_ == LoopType::Yoyo && loop % 2 == 1 ? duration_ - local : local,
              loopType_ == LoopType::Incremental ? loop : 0);
        return true;
    }

protected:
    void Startup() override;
    bool Apply(float localTime, int loops) override {
        // Goto checked the guard; nothing between that and this write runs outside code.
        Write(localTime, loops);
        return true;
    }

private:
    void Write(float localTime, int loops) {
        const Vector3 v = start_ + (end_ - start_) * (static_cast<float>(loops) + EasedFraction(localTime));
        switch (slot_) {
            case Slot::LocalPosition: node_->setLocalPosition(v); break;
            case Slot::LocalScale: node_->setLocalScale(v); break;
            case Slot::Position: node_->setPosition(v); break;
        }
    }

    engine::Node* node_;
    Vector3 start_{0.0f};
    Vector3 end_;
    Slot slot_;
};

}  // namespace stalwyn::tween
