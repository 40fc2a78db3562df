#pragma once
// A camera the frame loop renders, with the environment's renderer feature on the default
// renderer (what the environment module sets up for the client).
#include <memory>

#include "environment/core/EnvironmentRendererFeature.h"
#include "environment/core/WeatherMaskMgr.h"
#include "platform/engine/Node.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/render/pipeline/RenderPipeline.h"

namespace stalwyn::test {

struct CameraRig {
    CameraRig() {
        feature = std::make_shared<environment::EnvironmentRendererFeature>();
        feature->Create();
        render::RenderPipeline::defaultRenderer().AddFeature(feature);
        node = engine::Node::Create("MainCamera");
        camera = node->AddComponent<engine::Camera>();
    }
    ~CameraRig() {
        render::RenderPipeline::defaultRenderer().RemoveFeature(*feature);
        if (node && node->IsAlive()) engine::Object::DestroyImmediate(node);
    }
    std::shared_ptr<environment::EnvironmentRendererFeature> feature;
    std::shared_ptr<engine::Node> node;
    std::shared_ptr<engine::Camera> camera;
};

}  // namespace stalwyn::test
