#pragma once
// Hands a pooled object back when it goes out of scope, so a caller cannot forget to (or give it
// back twice). Move-only.
#include <functional>
#include <memory>
#include <utility>

namespace stalwyn {

template <class T>
class PooledObject {
public:
    using Releaser = std::function<void(const std::shared_ptr<T>&)>;

    PooledObject() = default;
    PooledObject(std::shared_ptr<T> object, Releaser release)
        : object_(std::move(object)), release_(std::move(release)) {}
    PooledObject(PooledObject&& other) noexcept
        : object_(std::exchange(other.object_, nullptr)), release_(std::move(other.release_)) {}
    PooledObject& operator=(PooledObject&& other) noexcept {
        if (this != &other) {
            Dispose();
            object_ = std::exchange(other.object_, nullptr);
            release_ = std::move(other.release_);
        }
        return *this;
    }
    PooledObject(const PooledObject&) = delete;
    PooledObject& operator=(const PooledObject&) = delete;
    ~PooledObject() { Dispose(); }

    /// Gives the object back now; later calls do nothing.
    void Dispose() {
        if (object_ && release_) release_(object_);
        object_ = nullptr;
    }

private:
    std::shared_ptr<T> object_;
    Releaser release_;
};

}  // namespace stalwyn
