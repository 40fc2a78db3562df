/*
 * Holds the single UI root and ties it to the current stage. inst() builds a new root when there
 * is none, when the stage has changed or when the old root was disposed. The content scaler
 * reports each new factor through onApplied, and the root then sets its size and scale from it.
 */
#include "platform/ui/widgets/GRoot.h"

#include <cmath>

#include "platform/ui/display/Stage.h"

namespace stalwyn::ui {

namespace {
struct RootSlot {
    std::shared_ptr<GRoot> root;
    std::weak_ptr<EventDispatcher> stage;
};
RootSlot& Slot() {
    static RootSlot slot;
    return slot;
}
}  // namespace

std::shared_ptr<GRoot> GRoot::inst() {
    Stage& stage = Stage::inst();
    auto& slot = Slot();
    if (!slot.root || slot.stage.lock().get() != &stage || slot.root->isDisposed()) {
        auto root = std::make_shared<GRoot>();
        root->Init();
        root->name = "GRoot";
        root->displayObject()->setName("GRoot");
        root->setOpaque(false);
        stage.AddChild(root->displayObject());
        slot.root = root;
        slot.stage = stage.weak_from_this();
        std::weak_ptr<GRoot> weak = root;
        // The assignment replaces the callback of an earlier root, and the weak pointer keeps the
        // scaler from holding this one alive.
        stage.contentScaler().onApplied = [weak](float f) {
            if (auto r = weak.lock()) r->ApplyContentScaleFactor(f);
        };
        // The scaler may have been applied before this root existed, so the current factor is
        // applied by hand.
        root->ApplyContentScaleFactor(stage.contentScaler().scaleFactor);
    }
    return slot.root;
}

bool GRoot::exists() {
    auto& slot = Slot();
    // Never creates a root, and tests the stage's existence before asking for its instance.
    return Stage::exists() && slot.root && !slot.root->isDisposed() &&
           slot.stage.lock().get() == &Stage::inst();
}

void GRoot::SetContentScaleFactor(int designX, int designY, UIContentScaler::ScreenMatchMode match) {
    Stage::inst().contentScaler().SetDesignResolution(designX, designY, match);
}

float GRoot::contentScaleFactor() const {
    return Stage::inst().contentScaler().scaleFactor;
}

void GRoot::ApplyContentScaleFactor(float factor) {
    // Written as a negated test so that NaN is caught along with zero and negative factors.
    if (!(factor > 0)) factor = 1;
    Stage& stage = Stage::inst();
    // Rounding up leaves no gap at the edge: a 1000 wide stage at factor 1.5 gives 667, which
    // covers 1000.5.
    SetSize(std::ceil(stage.width() / factor), std::ceil(stage.height() / factor));
    SetScale(factor, factor);
}

}  // namespace stalwyn::ui
