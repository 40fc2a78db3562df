#pragma once
// A node of a character's animation graph: the playable it owns (`_source`) feeding one input of
// a parent playable, whose input weight is the node's weight and which it can fade. Clip nodes
// and layer mixers derive from it. Main thread only; a node belongs to one graph.
#include <memory>

#include "platform/anim/PlayableGraph.h"

namespace stalwyn::TavroAnim {

class AnimNode {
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
    float Weight() const;
    void setWeight(float weight);
    float Time() const;
    void setTime(float time);
    float Speed() const;
    void setSpeed(float speed);
    bool IsPlaying() const;
    bool IsDone() const;
    bool IsValid() const;

    /// Throws std::logic_error("AnimNode is connected.") when connected.
    void Connect(engine::Playable parent, int port);
    /// Throws std::logic_error("AnimNode is disconnected.") when not connected.
    void Disconnect();
    void StartWeightFade(float weight, float fadeLength);

    virtual void Update(float deltaTime);
    virtual void Destroy();
    virtual void PlayNode();
    virtual void PauseNode();
    virtual void ResetNode();

    void SetSourcePlayable(engine::Playable playable) { source_ = playable; }
    engine::Playable source() const { return source_; }
    bool isFading() const { return isFading_; }

    /// |a - b| below a millionth of the larger magnitude (or a few smallest floats).
    static bool Approximately(float a, float b);

protected:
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
