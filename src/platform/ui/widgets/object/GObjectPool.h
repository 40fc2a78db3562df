#pragma once
// Objects kept for reuse, by the URL they were built from.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/widgets/object/GObject.h"

namespace stalwyn::ui {

class GObjectPool {
public:
    /// A pooled object of that URL, or a new one; null when the URL names nothing.
    GObject::Ptr GetObject(const std::string& url);
    void ReturnObject(const GObject::Ptr& object);
    int count() const;
    /// Disposes everything pooled.
    void Clear();

private:
    std::map<std::string, std::vector<GObject::Ptr>> pool_;
};

}  // namespace stalwyn::ui
