#pragma once
// The handle table: 32-bit numbers naming the library's objects. A call takes its own reference
// to the object, so closing a handle while another thread still uses it is safe: the object goes
// away with its last user.
#include <memory>

#include "platform/nurvofs/Core.h"

namespace nurvofs {

class Handles {
public:
    static nurvofs_handle Add(std::shared_ptr<Object> object);
    static std::shared_ptr<Object> Find(nurvofs_handle h);
    /// Removes and returns the object when it is of kind T; other kinds stay open.
    template <class T>
    static std::shared_ptr<T> Take(nurvofs_handle h) {
        return std::dynamic_pointer_cast<T>(
            TakeIf(h, [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; }));
    }
    template <class T>
    static std::shared_ptr<T> Get(nurvofs_handle h) {
        return std::dynamic_pointer_cast<T>(Find(h));
    }

private:
    static std::shared_ptr<Object> TakeIf(nurvofs_handle h, bool (*matches)(const Object&));
};

}  // namespace nurvofs
