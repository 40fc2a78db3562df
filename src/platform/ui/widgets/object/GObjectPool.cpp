/*
 * Keeps returned objects in one list per resource URL and hands out the last one returned first,
 * building a new one through UIPackage when the list has none left. Nothing is reset on the way,
 * so a reused object comes back in the state it was left in.
 */
#include "platform/ui/widgets/object/GObjectPool.h"

#include "platform/ui/package/UIPackage.h"

namespace stalwyn::ui {

GObject::Ptr GObjectPool::GetObject(const std::string& url) {
    auto& list = pool_[url];
    while (!list.empty()) {
        auto o = list.back();
        list.pop_back();
        // An object can be disposed while it waits here; such entries are dropped and the search
        // goes on.
        if (!o->isDisposed()) return o;
    }
    return UIPackage::CreateObjectFromURL(url);
}

void GObjectPool::ReturnObject(const GObject::Ptr& object) {
    if (!object || object->isDisposed()) return;
    const std::string url = object->resourceURL();
    // Without a URL there is no key under which it could be found again.
    if (url.empty()) return;
    pool_[url].push_back(object);
}

int GObjectPool::count() const {
    int n = 0;
    for (const auto& [url, list] : pool_) n += static_cast<int>(list.size());
    return n;
}

void GObjectPool::Clear() {
    // The map is emptied before anything is disposed, so code run by Dispose that reaches this
    // pool cannot disturb the loop.
    auto all = std::move(pool_);
    pool_.clear();
    for (auto& [url, list] : all)
        for (auto& o : list) o->Dispose();
}

}  // namespace stalwyn::ui
