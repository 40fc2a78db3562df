/*
 * Ties a playable to one input of its parent and fades that input's weight. The weight is kept by
 * the graph, not the node, so Connect must set parent and port first. StartWeightFade stores a
 * target, which StepFade then approaches on later updates.
 */
#include "character/animation/AnimNode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace stalwyn::TavroAnim {

AnimNode::AnimNode(engine::PlayableGraph* graph) : graph_(graph) {}


bool AnimNode::IsPlaying() const {
    return !source_.IsNull() && graph_->GetPlayState(source_) == engine::PlayState::Playing && source_.IsValid();
}
bool AnimNode::IsValid() const { return !source_.IsNull() && source_.IsValid(); }

void AnimNode::Connect(engine::Playable parent, int port) {
    if (isConnect_) throw std::logic_error("AnimNode is connected.");
    parent_ = parent;
    inputPort_ = port;
    // Reset goes after the two assignments, since it writes the weight through parent_ and
    // inputPort_.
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
        // Weight per second for a full 0 to 1 change, so shorter changes end sooner: from 0.5 to 1
        // with fadeLength 0.5 the speed is 2 and the fade takes 0.25 s.
        fadeSpeed_ = 1.0f / fadeLength;
        fadeWeight_ = weight;
        isFading_ = true;
    } else {
        setWeight(weight);
        isFading_ = false;
    }
}

void AnimNode::StepFade(float deltaTime) {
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
