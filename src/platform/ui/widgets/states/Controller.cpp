/*
 * Keeps an ordered list of pages and the index of the selected one, which is -1 while there are
 * none. Selecting by name or id is turned into an index first, and an unknown one gives -1, which
 * the range check drops. A real change records the previous index and then passes through Changed.
 * Setting up, adding and clearing pages touch the fields directly and raise no event.
 */
#include "platform/ui/widgets/states/Controller.h"

#include "platform/ui/events/EventTypes.h"
#include "platform/ui/widgets/object/GComponent.h"

namespace stalwyn::ui {

void Controller::Setup(const ControllerData& data) {
    name = data.name;
    pages_ = data.pages;
    // With three pages, a stored selection of 5 falls back to 0.
    selected_ = pages_.empty() ? -1 : (data.selected >= 0 && data.selected < pageCount() ? data.selected : 0);
}

std::shared_ptr<EventListener> Controller::onChanged() {
    if (!onChanged_) onChanged_ = std::make_shared<EventListener>(weak_from_this(), events::kChanged);
    return onChanged_;
}

void Controller::setSelectedIndex(int index) {
    // selected_ is written before Changed runs, so a listener that sets the same page again
    // returns here instead of recursing.
    if (index < 0 || index >= pageCount() || index == selected_) return;
    previous_ = selected_;
    selected_ = index;
    Changed(true);
}

void Controller::SetSelectedIndexSilently(int index) {
    if (index < 0 || index >= pageCount() || index == selected_) return;
    previous_ = selected_;
    selected_ = index;
    Changed(false);
}

void Controller::Changed(bool notify) {
    // Keeps the controller alive if a handler drops the last reference. The parent applies the
    // page before onChanged listeners run.
    auto keep = weak_from_this().lock();
    if (parent_) parent_->ApplyController(this);
    if (notify) DispatchEvent(events::kChanged);
}

const std::string& Controller::selectedPage() const {
    // The result is a reference, so the fallback must outlive the call.
    static const std::string none;
    return selected_ >= 0 ? pages_[static_cast<size_t>(selected_)].second : none;
}

const std::string& Controller::selectedPageId() const {
    static const std::string none;
    return selected_ >= 0 ? pages_[static_cast<size_t>(selected_)].first : none;
}

void Controller::setSelectedPage(const std::string& pageName) {
    setSelectedIndex(GetPageIndexByName(pageName));
}

void Controller::setSelectedPageId(const std::string& pageId) {
    setSelectedIndex(GetPageIndexById(pageId));
}

std::string Controller::GetPageName(int index) const {
    return index >= 0 && index < pageCount() ? pages_[static_cast<size_t>(index)].second : std::string();
}

std::string Controller::GetPageId(int index) const {
    return index >= 0 && index < pageCount() ? pages_[static_cast<size_t>(index)].first : std::string();
}

int Controller::GetPageIndexById(const std::string& id) const {
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].first == id) return static_cast<int>(i);
    return -1;
}

int Controller::GetPageIndexByName(const std::string& n) const {
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].second == n) return static_cast<int>(i);
    return -1;
}

void Controller::AddPage(const std::string& pageName) {
    std::string id;
    // Generated ids run "~0", "~1" and so on, skipping those taken. ClearPages does not reset the
    // counter.
    do id = "~" + std::to_string(nextPageId_++);
    while (GetPageIndexById(id) >= 0);
    pages_.emplace_back(id, pageName);
    if (selected_ < 0) selected_ = 0;
}

void Controller::ClearPages() {
    pages_.clear();
    selected_ = previous_ = -1;
}

}  // namespace stalwyn::ui
