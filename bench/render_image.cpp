// The render-image step: each frame every render image puts its model tree on the render layer,
// renders its camera into its texture and hides the tree again (two recursive layer changes per
// image and frame). 4 render images with a 200-node model each, against the same 4 trees walked
// once each per frame (the least any per-frame layer change costs). Both report nodes per second
// (one visit per node and walk done).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/render/pipeline/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/render/pipeline/RenderTexture.h"
#include "ui/models/WidgetRenderImage.h"

namespace {

using stalwyn::engine::Camera;
using stalwyn::engine::Node;
using stalwyn::engine::RenderTexture;

constexpr int kImages = 4;
constexpr int kNodes = 200;

struct Image {
    std::shared_ptr<Node> cameraNode, root;
    std::shared_ptr<Camera> camera;
    std::shared_ptr<RenderTexture> texture;
};

/// A model of kNodes nodes: a spine of limbs, each with a few children.
std::shared_ptr<Node> Model(const std::shared_ptr<Node>& parent) {
    auto root = Node::Create("RenderImage", parent);
    std::vector<std::shared_ptr<Node>> nodes{root};
    for (int i = 1; i < kNodes; ++i) nodes.push_back(Node::Create("bone", nodes[static_cast<size_t>((i - 1) / 4)]));
    return root;
}

std::vector<Image> Images() {
    stalwyn::engine::Engine::Reset();
    std::vector<Image> images;
    for (int i = 0; i < kImages; ++i) {
        Image image;
        image.cameraNode = Node::Create("RenderImageCamera");
        image.camera = image.cameraNode->AddComponent<Camera>();
        image.camera->setEnabled(false);
        image.root = Model(image.cameraNode);
        image.texture = std::make_shared<RenderTexture>(600, 400);
        images.push_back(std::move(image));
    }
    return images;
}

void Walk(Node& node, int layer) {
    node.setLayer(layer);
    for (const auto& child : node.children()) Walk(*child, layer);
}

void RenderImageStep(benchmark::State& state) {
    auto images = Images();
    for (auto _ : state) {
        for (auto& image : images)
            stalwyn::WidgetRenderImage::RenderLayered(*image.camera, image.root, image.texture);
        benchmark::DoNotOptimize(images.front().root->layer());
    }
    state.SetItemsProcessed(state.iterations() * kImages * kNodes * 2);
    stalwyn::engine::Engine::Reset();
}

void OneWalkPerImage(benchmark::State& state) {
    auto images = Images();
    int layer = 0;
    for (auto _ : state) {
        layer ^= 31;
        for (auto& image : images) Walk(*image.root, layer);
        benchmark::DoNotOptimize(images.front().root->layer());
    }
    state.SetItemsProcessed(state.iterations() * kImages * kNodes);
    stalwyn::engine::Engine::Reset();
}

BENCHMARK(RenderImageStep);
BENCHMARK(OneWalkPerImage);

}  // namespace

BENCHMARK_MAIN();
