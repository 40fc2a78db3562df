/*
 * Turns animated percentage fields into visible changes on renderers, sprites and materials. Each
 * controller gathers its targets into weak references, and its Update compares the public fields
 * with private copies of the last values before it writes. The puzzle controller also sorts its
 * pieces and cuts them into rows, which Show then uses to decide what is enabled. Targets
 * destroyed after the gathering are skipped.
 */
#include "rendering/scene/CutSceneReveal.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumBuilder.h"
#include "rendering/scene/SceneEffectControl.h"

namespace stalwyn::rendering {

// --- cross fade ----------------------------------------------------------------------------------

void PV_CrossFadeCtrl::Start() {
    renders.clear();
    for (auto& r : node()->GetComponentsInChildren<render::Renderer>(true)) renders.push_back(r);
}

void PV_CrossFadeCtrl::Update() {
    // The stored edge width starts at 0 and the public one at 0.1, so with the defaults the first
    // frame already writes. The black list is not compared: a change to it counts from the next
    // change of Percent or EdgeWidth.
    if (Percent == _percent && EdgeWidth == _edgeWidth) return;
    _percent = Percent;
    _edgeWidth = EdgeWidth;
    for (const auto& weak : renders) {
        auto renderer = weak.lock();
        if (!renderer) continue;
        if (EnableBlackList &&
            std::any_of(BlackList.begin(), BlackList.end(), [&](const auto& b) { return b.lock() == renderer; }))
            continue;
        // These are shared materials, so the values reach whatever else uses the same material.
        for (const auto& m : renderer->sharedMaterials) {
            if (!m || m->shader().find("CrossFade") == std::string::npos) continue;
            m->SetFloat("_FadePercent", Percent);
            m->SetFloat("_FadeEdgeWidth", EdgeWidth);
        }
    }
}

// --- puzzle reveal -------------------------------------------------------------------------------

namespace {

// A piece whose parent node is gone counts as height 0 and, in Depth, as z 0.
float Height(const PV_RenderLayerSortCtrl::ParentChildPair& p) {
    auto n = p.ParentTransform.lock();
    return n ? n->position().y : 0.0f;
}
float Depth(const PV_RenderLayerSortCtrl::ParentChildPair& p) {
    auto n = p.ParentTransform.lock();
    return n ? n->position().z : 0.0f;
}
// Heights 2.00 and 1.95 count as level, so z decides between them; 2.00 and 1.80 do not, and the
// higher piece goes first whatever its z.
bool Before(const PV_RenderLayerSortCtrl::ParentChildPair& a, const PV_RenderLayerSortCtrl::ParentChildPair& b) {
    float ya = Height(a), yb = Height(b);
    if (std::fabs(ya - yb) < 0.1f) return Depth(a) < Depth(b);
    return ya > yb;
}

void SetEnabled(const std::weak_ptr<render::Renderer>& weak, bool on) {
    if (auto r = weak.lock()) r->setEnabled(on);
}

constexpr const char* kShortWarning =
    "收集拼图碎片时，没有收集到足够的量，当前列表存在的碎片数量为：";

}  // namespace

// With heights 1.00, 0.92 and 0.84 each neighbour is level with the next but the ends are not, and
// std::sort has undefined behaviour under such a rule. Here the index stays in bounds whatever
// Before answers, and pieces that tie keep their input order.
void PV_RenderLayerSortCtrl::SortPieces(std::vector<ParentChildPair>& pieces) {
    for (size_t i = 1; i < pieces.size(); ++i) {
        ParentChildPair moving = pieces[i];
        size_t j = i;
        while (j > 0 && Before(moving, pieces[j - 1])) {
            pieces[j] = pieces[j - 1];
            --j;
        }
        pieces[j] = moving;
    }
}

// Rebuilds the pairs and rows from scratch, so it can run from both OnEnable and Start. The
// materials are only added to, never cleared.
void PV_RenderLayerSortCtrl::Collect() {
    _pairList.clear();
    auto renderers = node()->GetComponentsInChildren<render::Renderer>(true);
    for (auto& r : renderers) {
        engine::Node* parent = r->node()->parent();
        // A renderer is a piece only if its direct parent's name begins with an underscore.
        if (!parent || parent->name().rfind("_", 0) != 0) continue;
        _pairList.push_back({parent->shared(), parent->GetComponent<render::Renderer>(), r});
    }
    SortPieces(_pairList);
    // Materials come from every renderer found, not just the pieces, and each is listed once so
    // that the tint is written once per material.
    for (auto& r : renderers) {
        auto m = r->sharedMaterial();
        if (!m) continue;
        bool listed = std::any_of(_mats.begin(), _mats.end(), [&](const auto& w) { return w.lock() == m; });
        if (!listed) _mats.push_back(m);
    }
    _groupList.clear();
    const int count = static_cast<int>(_pairList.size());
    size_t next = 0;
    // Rows alternate between 10 and 11 pieces, so the default 9 rows hold 5 x 10 + 4 x 11 = 94.
    // With 25 pieces the first three rows take 10, 11 and 4, and the third logs a warning. Pieces
    // beyond the last row stay in the pair list but belong to no row.
    for (int r = 0; r < RowsNum; ++r) {
        _groupList.emplace_back();
        if (next >= _pairList.size()) {
            engine::Console::LogWarning(std::string(kShortWarning) + std::to_string(count) +
                                        "。 这可能会导致部分碎片不会被控制显隐,此问题在这处理第：" + std::to_string(r) + "行时出现");
            break;
        }
        size_t want = (r % 2 == 0) ? 10 : 11;
        size_t take = std::min(want, _pairList.size() - next);
        if (take < want)
            engine::Console::LogWarning(std::string(kShortWarning) + std::to_string(count) +
                                        "。 这可能会导致部分碎片不会被控制显隐,此问题在这处理第：" + std::to_string(r) +
                                        "行时出现，没有满行，当前问题行搜集到：" + std::to_string(take) + "个碎片");
        _groupList.back().assign(_pairList.begin() + next, _pairList.begin() + next + take);
        next += take;
    }
}

void PV_RenderLayerSortCtrl::Start() {
    Collect();
    // Taking over the current tint here means Update writes the materials only once one of the
    // three values moves away from it.
    _hue = Hue;
    _saturation = Saturation;
    _darkness = Darkness;
}

void PV_RenderLayerSortCtrl::Show() {
    const float n = static_cast<float>(_pairList.size());
    const float g = static_cast<float>(_groupList.size());
    switch (DisplayModes) {
        case DisplayMode::OneByOne:
            // The comparison includes equality, so the first piece shows at 0 and a negative
            // percentage hides them all. With 20 pieces, 0.5 gives 10 and enables indices 0 to 10.
            for (size_t i = 0; i < _pairList.size(); ++i) {
                SetEnabled(_pairList[i].Parent, ParentPercent * n >= float(i));
                SetEnabled(_pairList[i].Child, ChildPercent * n >= float(i));
            }
            break;
        case DisplayMode::TopToDonw:
            for (size_t r = 0; r < _groupList.size(); ++r)
                for (auto& piece : _groupList[r]) {
                    // Strictly greater, so no row shows at 0. With 9 rows, 0.5 gives 4.5 and
                    // enables rows 0 to 4.
                    SetEnabled(piece.Parent, ParentPercent * g > float(r));
                    SetEnabled(piece.Child, ChildPercent * g > float(r));
                }
            break;
        case DisplayMode::TopAndDown:
            for (size_t r = 0; r < _groupList.size(); ++r) {
                // The first test opens rows from the top, the second from the bottom. With 9 rows
                // at 0.25, 2.25 enables rows 0 to 2, and 9 - 2.25 = 6.75 enables rows 6 to 8; the
                // two halves meet at about 0.5.
                auto shown = [&](float percent) { return percent * g > float(r) || float(r) + 1.0f >= g - percent * g; };
                for (auto& piece : _groupList[r]) {
                    SetEnabled(piece.Parent, shown(ParentPercent));
                    SetEnabled(piece.Child, shown(ChildPercent));
                }
            }
            break;
    }
}

void PV_RenderLayerSortCtrl::Update() {
    // While the delay is on, a ParentPercent set from outside is overwritten here. A child value
    // of 0.05 with a delay of 0.1 gives -0.05, which keeps the parents hidden in OneByOne mode.
    if (ParentDelay) ParentPercent = ChildPercent - ParentDelayPer;
    if (ParentPercent != _parentPercent || ChildPercent != _childPercent) {
        _parentPercent = ParentPercent;
        _childPercent = ChildPercent;
        Show();
    }
    if (Hue != _hue || Saturation != _saturation || Darkness != _darkness) {
        _hue = Hue;
        _saturation = Saturation;
        _darkness = Darkness;
        for (const auto& weak : _mats)
            if (auto m = weak.lock()) {
                m->SetFloat("_Hue", Hue);
                m->SetFloat("_Saturation", Saturation);
                m->SetFloat("_Darkness", Darkness);
            }
    }
}

// --- typewriter ----------------------------------------------------------------------------------

void PV_TypeMachineByObject::Gather() {
    fonts.clear();
    for (auto& s : node()->GetComponentsInChildren<render::SpriteRenderer>(true)) {
        s->setEnabled(false);
        fonts.push_back(s);
    }
}

void PV_TypeMachineByObject::Update() {
    // TypePercent starts at -0.01 and its stored copy at 0, so the first frame runs the loop.
    if (TypePercent == _typePercent && !ColorsDiffer(SpriteColor, _spriteColor)) return;
    _typePercent = TypePercent;
    _spriteColor = SpriteColor;
    const float n = static_cast<float>(fonts.size());
    for (size_t i = 0; i < fonts.size(); ++i)
        if (auto s = fonts[i].lock()) {
            // The order in fonts is the typing order. With 10 glyphs, 0.35 gives 3.5 and shows
            // indices 0 to 3; below 0 none shows, which is why the default is slightly negative.
            s->setEnabled(TypePercent * n >= float(i));
            s->color = SpriteColor;
        }
}

void RegisterCutSceneRevealTypes() {
    reflect::Class<PV_CrossFadeCtrl>("PV_CrossFadeCtrl")
        .Base<engine::Component>()
        .Field("Percent", &PV_CrossFadeCtrl::Percent)
        .Field("EdgeWidth", &PV_CrossFadeCtrl::EdgeWidth)
        .Field("EnableBlackList", &PV_CrossFadeCtrl::EnableBlackList)
        .Field("BlackList", &PV_CrossFadeCtrl::BlackList);
    using S = PV_RenderLayerSortCtrl;
    // The strings are the registered names and stand apart from the C++ identifiers, so renaming a
    // member leaves its registered name as it is until the string is edited too.
    reflect::Enum<S::DisplayMode>("PV_RenderLayerSortCtrl.DisplayMode")
        .Value("OneByOne", S::DisplayMode::OneByOne)
        .Value("TopAndDown", S::DisplayMode::TopAndDown)
        .Value("TopToDonw", S::DisplayMode::TopToDonw);
    reflect::Class<S>("PV_RenderLayerSortCtrl")
        .Base<engine::Component>()
        .Field("SetOrderActive", &S::SetOrderActive)
        .Field("SortOrder", &S::SortOrder)
        .Field("RowsNum", &S::RowsNum)
        .Field("ParentDelay", &S::ParentDelay)
        .Field("ParentDelayPer", &S::ParentDelayPer)
        .Field("ParentPercent", &S::ParentPercent)
        .Field("ChildPercent", &S::ChildPercent)
        .Field("DisplayModes", &S::DisplayModes)
        .Field("Hue", &S::Hue)
        .Field("Saturation", &S::Saturation)
        .Field("Darkness", &S::Darkness);
    reflect::Class<PV_TypeMachineByObject>("PV_TypeMachineByObject")
        .Base<engine::Component>()
        .Field("TypePercent", &PV_TypeMachineByObject::TypePercent)
        .Field("SpriteColor", &PV_TypeMachineByObject::SpriteColor);
}

}  // namespace stalwyn::rendering
