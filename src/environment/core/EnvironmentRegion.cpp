/*
 * Keeps a table of weakly held drivers indexed by kind and subscribes the show/hide controller to
 * each driver it accepts. Enabling fills the table from the region's node and then joins the
 * environment driver, if there is one; disabling leaves it first and empties the table afterwards.
 * Calls for the whole region walk the table, and calls for one kind go through Driver, which
 * filters out dead entries.
 */
#include "environment/core/EnvironmentRegion.h"

#include <exception>

#include "environment/core/EnvironmentDriver.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumBuilder.h"
#include "platform/reflect/RecordBuilder.h"
#include "platform/engine/Node.h"

namespace stalwyn::environment {

namespace {
// Guards every index into m_Drivers, whose size is Count: valid kinds run from 0 to Count - 1.
bool InTable(EnvironmentType type) {
    const int k = static_cast<int>(type);
    return k >= 0 && k < static_cast<int>(EnvironmentType::Count);
}
}  // namespace

EnvironmentRegion::EnvironmentRegion() : Component("EnvironmentRegion") {
    // Built once because callbacks compare by identity: a fresh one made from the same lambda
    // would not match at removal. It captures this, so drivers must be unsubscribed before the
    // region goes away.
    chgHandler_ = [this](BaseEnvironment* driver) { showHideController.OnEnvironmnetChg(driver); };
}

void EnvironmentRegion::AddDriver(const std::shared_ptr<BaseEnvironment>& driver) {
    if (!driver || !InTable(driver->m_Type())) return;
    auto& slot = m_Drivers[static_cast<size_t>(driver->m_Type())];
    // The first live driver of a kind keeps the slot; one that has expired or is no longer alive
    // is replaced.
    if (auto held = slot.lock(); held && held->IsAlive()) return;
    driver->onEnvironmentChg += chgHandler_;
    slot = driver;
}

void EnvironmentRegion::RemoveDriver(const std::shared_ptr<BaseEnvironment>& driver) {
    if (!driver || !InTable(driver->m_Type())) return;
    auto& slot = m_Drivers[static_cast<size_t>(driver->m_Type())];
    // A second driver of the same kind that AddDriver turned away cannot evict the holder here.
    if (slot.lock() != driver) return;
    driver->onEnvironmentChg -= chgHandler_;
    slot.reset();
}

void EnvironmentRegion::DoInit() {
    ForEachDriver([](BaseEnvironment& d) { d.DoInit(); });
}

void EnvironmentRegion::DoEnable(BaseEnvironment::FadeCallback callback, const EnvArgs& args) {
    ForEachDriver([&](BaseEnvironment& d) { d.DoEnable(callback, args); });
}

void EnvironmentRegion::DoUpdate(float deltaTime) {
    ForEachDriver([&](BaseEnvironment& d) { d.DoUpdate(deltaTime); });
}

void EnvironmentRegion::DoDestroy() {
    // The base DoDestroy calls the stored fade callback and lets its exception through, so the
    // catch sits inside the walk, around each driver.
    ForEachDriver([](BaseEnvironment& d) {
        try {
            d.DoDestroy();
        } catch (const std::exception& e) {
            engine::Console::LogException(e);
        } catch (...) {
            engine::Console::Write(engine::LogType::Exception, "unknown exception in a fade-finished callback");
        }
    });
}

void EnvironmentRegion::ForeachEnvir(const std::function<void(BaseEnvironment&)>& action) {
    if (action) ForEachDriver(action);
}

void EnvironmentRegion::EnvirDo(EnvironmentType type, const std::function<void(BaseEnvironment&)>& action) {
    if (!action) return;
    // The local pointer keeps the driver in existence until the action returns.
    if (auto d = Driver(type)) action(*d);
}

float EnvironmentRegion::GetFadingFactor(EnvironmentType type) const {
    auto d = Driver(type);
    // A missing driver reads as 0, the same as one that is switched off.
    return d ? d->GetFadePercentage() : 0.0f;
}

std::shared_ptr<BaseEnvironment> EnvironmentRegion::Driver(EnvironmentType type) const {
    if (!InTable(type)) return nullptr;
    auto d = m_Drivers[static_cast<size_t>(type)].lock();
    return d && d->IsAlive() ? d : nullptr;
}

void EnvironmentRegion::OnEnable() {
    showHideController.Init(this);
    for (const auto& driver : node()->GetComponents<BaseEnvironment>()) AddDriver(driver);
    // Comes after the slots are filled, since AddRegion may run DoInit on the drivers at once.
    if (auto* instance = EnvironmentDriver::GetInstance()) instance->AddRegion(sharedAs<EnvironmentRegion>());
}

void EnvironmentRegion::OnDisable() {
    // Must precede the clearing below: RemoveRegion may call DoDestroy, which finds its drivers
    // through the slots.
    if (auto* instance = EnvironmentDriver::GetInstance()) instance->RemoveRegion(sharedAs<EnvironmentRegion>());
    for (auto& slot : m_Drivers) {
        // Tests only that the object still exists, not IsAlive, so a dead driver someone still
        // holds also loses the handler.
        if (auto d = slot.lock()) d->onEnvironmentChg -= chgHandler_;
        slot.reset();
    }
}

void RegisterEnvironmentRegionType() {
    static const bool registered = [] {
        reflect::EnsureRegistered();
        reflect::Enum<ShowCondition>("ShowCondition")
            .Value("Day", ShowCondition::Day)
            .Value("Night", ShowCondition::Night)
            .Value("Rain", ShowCondition::Rain)
            .Value("Snow", ShowCondition::Snow)
            .Value("Dust", ShowCondition::Dust)
            .Flags();
        reflect::Record<ShowHideItem>("ShowHideItem")
            .Field("_go", &ShowHideItem::_go)
            .Field("_ShowCondition", &ShowHideItem::_ShowCondition);
        reflect::Record<ShowHideController>("ShowHideController").Field("showHideItem", &ShowHideController::showHideItem);
        reflect::Class<EnvironmentRegion>("EnvironmentRegion")
            .Base<engine::Component>()
            .Field("showHideController", &EnvironmentRegion::showHideController);
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::environment
