#pragma once
// A node of a character's animation graph: the playable it owns (`_source`) feeding one input of
// a parent playable, whose input weight is the node's weight and which it can fade. Clip nodes
// and layer mixers derive from it. Main thread only; a node belongs to one graph.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/anim/PlayableGraph.h"

namespace stalwyn::TavroAnim {

class alignas(64) AnimNode {
public:
    explicit AnimNode(engine::PlayableGraph* graph);
    virtual ~AnimNode() = default;
    AnimNode(const AnimNode&) = delete;
    AnimNode& operator=(const AnimNode&) = delete;

    bool IsConnect() const { return isConnect_; }
    void setIsConnect(bool value) { isConnect_ = value; }
    int InputPort() const { return inputPort_; }
    void setInputPort(int port) { inputPort_ = port; }

    /// The parent's input weight at InputPort.
    float Weight() const { return graph_->GetInputWeight(parent_, inputPort_); }
    void setWeight(float weight) { graph_->SetInputWeight(parent_, inputPort_, weight); }
    float Time() const { return static_cast<float>(graph_->GetTime(source_)); }
    void setTime(float time) { graph_->SetTime(source_, time); }
    float Speed() const { return static_cast<float>(graph_->GetSpeed(source_)); }
    void setSpeed(float speed) { graph_->SetSpeed(source_, speed); }
    bool IsPlaying() const;
    bool IsDone() const { return !source_.IsNull() && graph_->IsDone(source_); }
    bool IsValid() const;

    /// Throws std::logic_error("AnimNode is connected.") when connected.
    void Connect(engine::Playable parent, int port);
    /// Throws std::logic_error("AnimNode is disconnected.") when not connected.
    void Disconnect();
    void StartWeightFade(float weight, float fadeLength);

    /// Steps the weight fade.
    virtual void Update(float deltaTime) {
        if (isFading_) StepFade(deltaTime);
    }
    virtual void Destroy();
    virtual void PlayNode();
    virtual void PauseNode();
    virtual void ResetNode();

    void SetSourcePlayable(engine::Playable playable) { source_ = playable; }
    engine::Playable source() const { return source_; }
    bool isFading() const { return isFading_; }

    /// |a - b| below a millionth of the larger magnitude (or a few smallest floats).
    static bool Approximately(float a, float b) {
        const float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                         8.0f * std::numeric_limits<float>::denorm_min());
        return std::fabs(a - b) < tolerance;
    }

protected:
    void StepFade(float deltaTime);

    engine::PlayableGraph* graph_;
    engine::Playable source_;
    engine::Playable parent_;
    float fadeSpeed_ = 0.0f;
    float fadeWeight_ = 0.0f;
    bool isFading_ = false;

private:
    bool isConnect_ = false;
    int inputPort_ = 0;
};

}  // namespace stalwyn::TavroAnim
