#pragma once
// The behaviour every skill clip and typed skill mixer runs. It turns the director's callbacks
// into a small lifecycle a clip overrides: OnCreate / OnDestroy with the playable, OnStart on the
// first processed frame after each play (with the track's binding of that frame), OnUpdate on
// every processed frame (with that stored binding, also on the first), OnStop at the pause that
// ends a play. A pause without a play before it does nothing; two plays without a pause start
// once.
#include <memory>
#include <type_traits>

#include "platform/engine/Object.h"
#include "platform/timeline/PlayableBehaviour.h"
#include "platform/timeline/TimelineAsset.h"

namespace stalwyn {

class DTBaseBehaviour : public engine::PlayableBehaviour {
public:
    /// A new T whose asset is `asset` (a clip's asset, or a track for a typed mixer). Its playable
    /// is stored when the director creates it (OnPlayableCreate).
    template <class T>
    static std::shared_ptr<T> CreatePlayable(engine::PlayableAsset* asset) {
        static_assert(std::is_base_of_v<DTBaseBehaviour, T>);
        auto behaviour = std::make_shared<T>();
        behaviour->_asset = asset;
        return behaviour;
    }
    template <class T>
    static std::shared_ptr<T> CreatePlayable(const engine::TrackAsset* track) {
        static_assert(std::is_base_of_v<DTBaseBehaviour, T>);
        auto behaviour = std::make_shared<T>();
        behaviour->_trackAsset = track;
        return behaviour;
    }

    /// The asset that made the behaviour when it is a T, else null.
    template <class T>
    T* GetData() const {
        if constexpr (std::is_base_of_v<engine::TrackAsset, T>)
            return dynamic_cast<T*>(const_cast<engine::TrackAsset*>(_trackAsset));
        else
            return dynamic_cast<T*>(_asset);
    }

    /// Seconds of the playable's local time, its duration, and their ratio (0 at zero duration).
    float Time() const;
    float Duration() const;
    float Percent() const;

    engine::Playable playable() const { return _playable; }
    bool started() const { return _started; }
    bool played() const { return _played; }

    // Director callbacks (the sequencer's slots); a subclass that overrides one calls this one.
    void OnGraphStart(engine::Playable) override {}
    void OnGraphStop(engine::Playable) override {}
    void OnPlayableCreate(engine::Playable playable) override;
    void OnPlayableDestroy(engine::Playable playable) override;
    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& frame) override;
    void OnBehaviourPause(engine::Playable playable, const engine::FrameData& frame) override;
    void PrepareData(engine::Playable, const engine::FrameData&) override {}
    void PrepareFrame(engine::Playable, const engine::FrameData&) override {}
    void ProcessFrame(engine::Playable playable, const engine::FrameData& frame, engine::Object* binding) override;

protected:
    virtual void OnCreate() {}
    virtual void OnDestroy() {}
    /// `binding` is the track's bound object (null when unbound or gone).
    virtual void OnStart(engine::Object* /*binding*/) {}
    virtual void OnUpdate(engine::Object* /*binding*/, float /*deltaTime*/) {}
    virtual void OnStop(engine::Object* /*binding*/) {}

private:
    bool _started = false;
    bool _played = false;
    // The binding seen at the first processed frame after play; weak, as the scene owns it.
    std::weak_ptr<engine::Object> _playerData;
    engine::Playable _playable;
    // The clip asset (owned by its timeline, which outlives every graph built from it) or the
    // track of a typed mixer.
    engine::PlayableAsset* _asset = nullptr;
    const engine::TrackAsset* _trackAsset = nullptr;
};

}  // namespace stalwyn
