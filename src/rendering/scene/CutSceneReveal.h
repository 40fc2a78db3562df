#pragma once
// Reveal controllers of pre-rendered cut-scene sets, driven by timelines or animation through
// their public percentage fields; each does work only in a frame in which a driving field changed
// since its last write.
//  - PV_CrossFadeCtrl dissolves every renderer below it through the cross-fade shader.
//  - PV_RenderLayerSortCtrl reveals a puzzle of pieces one by one or row by row and tints them.
//  - PV_TypeMachineByObject shows sprite glyphs one after another like a typewriter.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace stalwyn::rendering {

class PV_CrossFadeCtrl : public engine::Component {
public:
    PV_CrossFadeCtrl() : Component("PV_CrossFadeCtrl") {}

    float Percent = 0.0f;
    float EdgeWidth = 0.1f;
    bool EnableBlackList = false;
    std::vector<std::weak_ptr<render::Renderer>> BlackList;

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<std::weak_ptr<render::Renderer>> renders;
    float _percent = 0.0f, _edgeWidth = 0.0f;
};

class PV_RenderLayerSortCtrl : public engine::Component {
public:
    enum class DisplayMode { OneByOne = 0, TopAndDown = 1, TopToDonw = 2 };
    struct ParentChildPair {
        std::weak_ptr<engine::Node> ParentTransform;
        std::weak_ptr<render::Renderer> Parent;  // may be none
        std::weak_ptr<render::Renderer> Child;
    };

    PV_RenderLayerSortCtrl() : Component("PV_RenderLayerSortCtrl") {}

    bool SetOrderActive = false;
    int SortOrder = 0;
    int RowsNum = 9;
    bool ParentDelay = true;
    float ParentDelayPer = 0.1f;
    float ParentPercent = 0.0f;
    float ChildPercent = 0.0f;
    DisplayMode DisplayModes = DisplayMode::OneByOne;
    float Hue = 0.0f, Saturation = 1.0f, Darkness = 0.0f;

    /// Collects, sorts and groups the pieces again.
    void Collect();
    const std::vector<ParentChildPair>& pieces() const { return _pairList; }
    const std::vector<std::vector<ParentChildPair>>& rows() const { return _groupList; }

    /// Higher pieces first; within 0.1 of height the smaller z first. An insertion sort: the rule
    /// is not a strict ordering, so equal-looking chains keep an order that depends on input.
    static void SortPieces(std::vector<ParentChildPair>& pieces);

protected:
    void OnEnable() override { Collect(); }
    void Start() override;
    void Update() override;

private:
    void Show();
    float _hue = 0.0f, _saturation = 0.0f, _darkness = 0.0f, _parentPercent = 0.0f, _childPercent = 0.0f;
    std::vector<std::weak_ptr<render::Material>> _mats;
    std::vector<ParentChildPair> _pairList;
    std::vector<std::vector<ParentChildPair>> _groupList;
};

class PV_TypeMachineByObject : public engine::Component {
public:
    PV_TypeMachineByObject() : Component("PV_TypeMachineByObject") {}

    float TypePercent = -0.01f;
    Color SpriteColor{1, 1, 1, 1};

    const std::vector<std::weak_ptr<render::SpriteRenderer>>& glyphs() const { return fonts; }

protected:
    void OnEnable() override { Gather(); }
    void Start() override { Gather(); }
    void Update() override;

private:
    void Gather();
    std::vector<std::weak_ptr<render::SpriteRenderer>> fonts;
    float _typePercent = 0.0f;
    Color _spriteColor{0, 0, 0, 0};
};

void RegisterCutSceneRevealTypes();

}  // namespace stalwyn::rendering
