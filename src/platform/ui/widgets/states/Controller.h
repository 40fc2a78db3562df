#pragma once
// A component's controller: named pages (id and name), one selected. Changing the page raises
// onChanged and tells the component's children (their gears) and the buttons bound to it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/events/EventListener.h"
#include "platform/ui/package/PackageModel.h"

namespace stalwyn::ui {

class GComponent;

class Controller : public EventDispatcher {
public:
    std::string name;

    void Setup(const ControllerData& data);

    GComponent* parent() const { return parent_; }
    void setParent(GComponent* p) { parent_ = p; }

    int pageCount() const { return static_cast<int>(pages_.size()); }
    int selectedIndex() const { return selected_; }
    /// Out-of-range indexes are ignored; the same index changes nothing.
    void setSelectedIndex(int index);
    int previsousIndex() const { return previous_; }
    const std::string& selectedPage() const;
    void setSelectedPage(const std::string& pageName);
    const std::string& selectedPageId() const;
    void setSelectedPageId(const std::string& pageId);
    std::string GetPageName(int index) const;
    std::string GetPageId(int index) const;
    int GetPageIndexById(const std::string& id) const;
    int GetPageIndexByName(const std::string& name) const;
    bool HasPage(const std::string& pageName) const { return GetPageIndexByName(pageName) >= 0; }
    void AddPage(const std::string& pageName);
    void ClearPages();
    /// The page change without onChanged.
    void SetSelectedIndexSilently(int index);

    std::shared_ptr<EventListener> onChanged();

private:
    void Changed(bool notify);

    GComponent* parent_ = nullptr;
    std::vector<std::pair<std::string, std::string>> pages_;  // (id, name)
    int selected_ = -1;
    int previous_ = -1;
    int nextPageId_ = 0;
    std::shared_ptr<EventListener> onChanged_;
};

}  // namespace stalwyn::ui
