// The application's quitting notification.
#include <algorithm>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/device/Application.h"
#include "platform/device/Console.h"

namespace stalwyn::engine {

namespace {

// The mutex guards both the list and the id counter. Ids start at 1, which leaves 0 free to mean
// that nothing was added.
struct Listeners {
    std::mutex mutex;
    std::vector<std::pair<Application::QuittingListenerId, Application::QuittingListener>> list;
    Application::QuittingListenerId next = 1;
};

Listeners& TheListeners() {
    static Listeners listeners;
    return listeners;
}

}  // namespace

Application::QuittingListenerId Application::AddQuittingListener(QuittingListener listener) {
    // An empty function gets 0, an id no entry carries, so handing it to RemoveQuittingListener
    // later does nothing.
    if (!listener) return 0;
    Listeners& l = TheListeners();
    std::lock_guard lock(l.mutex);
    const QuittingListenerId id = l.next++;
    l.list.emplace_back(id, std::move(listener));
    return id;
}

void Application::RemoveQuittingListener(QuittingListenerId id) {
    Listeners& l = TheListeners();
    std::lock_guard lock(l.mutex);
    std::erase_if(l.list, [id](const auto& entry) { return entry.first == id; });
}

void Application::NotifyQuitting() {
    Listeners& l = TheListeners();
    // Only the ids are collected here, in the order added. A listener added while the others run
    // is not among them and is not called by this pass.
    std::vector<QuittingListenerId> ids;
    {
        std::lock_guard lock(l.mutex);
        for (const auto& entry : l.list) ids.push_back(entry.first);
    }
    // Each listener is looked up again before it runs: one removed by an earlier listener (its
    // owner gone) is not called.
    for (QuittingListenerId id : ids) {
        // The callable is copied and runs with the mutex released: a listener may add or remove
        // listeners, which takes the same non-recursive mutex. The copy also keeps it alive when
        // it removes itself.
        QuittingListener listener;
        {
            std::lock_guard lock(l.mutex);
            auto it = std::find_if(l.list.begin(), l.list.end(), [id](const auto& e) { return e.first == id; });
            if (it == l.list.end()) continue;
            listener = it->second;
        }
        try {
            listener();
        } catch (const std::exception& e) {
            Console::LogException(e);
        } catch (...) {
            Console::Write(LogType::Exception, "unknown exception in a quitting listener");
        }
    }
}

}  // namespace stalwyn::engine
