#pragma once
// The engine's native-to-node messages: the Android side sends a text to a scene node by name and
// a method name; the node's receiver components get it on the main thread.
#include <string>

#include "platform/engine/Component.h"

namespace stalwyn::android {

/// A component that takes native messages.
class NativeMessageReceiver : public engine::Component {
public:
    /// Handles `message` sent to `method`; false when this receiver has no such method. May throw:
    /// the failure goes back to the sender.
    virtual bool OnNativeMessage(const std::string& method, const std::string& message) = 0;
};

/// Delivers `message` to the receivers of the first live node called `nodeName` (roots of the
/// loaded scenes and of the kept scene, searched depth-first). False when no node of that name
/// has a receiver taking `method`. A receiver's failure propagates.
bool SendNativeMessage(const std::string& nodeName, const std::string& method,
                       const std::string& message);

}  // namespace stalwyn::android
