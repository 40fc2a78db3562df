#include "character/animation/AnimNode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace stalwyn::TavroAnim {

AnimNode::AnimNode(engine::PlayableGraph* graph) : graph_(graph) {}

bool AnimNode::Approximately(float a, float b) {
    const float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(a - b) < tolerance;
}

float AnimNode::Weight() const { return graph_->GetInputWeight(parent_, inputPort_); }
void AnimNode::setWeight(float weight) { graph_->SetInputWeight(parent_, inputPort_, weight); }
float AnimNode::Time() const { return static_cast<float>(graph_->GetTime(source_)); }
void AnimNode::setTime(float time) { graph_->SetTime(source_, time); }
float AnimNode::Speed() const { return static_cast<float>(graph_->GetSpeed(source_)); }
void AnimNode::setSpeed(float speed) { graph_->SetSpeed(source_, speed); }

bool AnimNode::IsPlaying() const {
    return !source_.IsNull() && graph_->GetPlayState(source_) == engine::PlayState::Playing && source_.IsValid();
}
bool AnimNode::IsDone() const { return !source_.IsNull() && graph_->IsDone(source_); }
bool AnimNode::IsValid() const { return !source_.IsNull() && source_.IsValid(); }

void AnimNode::Connect(engine::Playable parent, int port) {
    if (isConnect_) throw std::logic_error("AnimNode is connected.");
    parent_ = parent;
    inputPort_ = port;
    ResetNode();
    graph_->Connect(source_, parent_, port);
    isConnect_ = true;
}

void AnimNode::Disconnect() {
    if (!isConnect_) throw std::logic_error("AnimNode is disconnected.");
    graph_->Disconnect(parent_, inputPort_);
    isConnect_ = false;
}

void AnimNode::StartWeightFade(float weight, float fadeLength) {
    if (fadeLength > 0.0f) {
        fadeSpeed_ = 1.0f / fadeLength;
        fadeWeight_ = weight;
        isFading_ = true;
    } else {
        setWeight(weight);
        isFading_ = false;
    }
}

void AnimNode::Update(float deltaTime) {
    if (!isFading_) return;
    float w = Weight();
    const float step = fadeSpeed_ * deltaTime;
    if (std::fabs(fadeWeight_ - w) > step)
        w += fadeWeight_ >= w ? step : -step;
    else
        w = fadeWeight_;
    setWeight(w);
    if (Approximately(Weight(), fadeWeight_)) isFading_ = false;
}

void AnimNode::Destroy() {
    if (IsValid()) graph_->DestroySubgraph(source_);
}

void AnimNode::PlayNode() {
    graph_->PlayPlayable(source_);
    graph_->SetDone(source_, false);
}

void AnimNode::PauseNode() {
    graph_->PausePlayable(source_);
    graph_->SetDone(source_, true);
}

void AnimNode::ResetNode() {
    fadeSpeed_ = 0.0f;
    fadeWeight_ = 0.0f;
    isFading_ = false;
    setTime(0.0f);
    setSpeed(1.0f);
    setWeight(0.0f);
}

}  // namespace stalwyn::TavroAnim
