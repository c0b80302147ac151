/*
 * Resolves a handler by name at the moment of the call: the target object, then its first
 * component of the named class, then the method. A miss at any stage is logged and ends the call.
 */
#include "engine/PersistentCall.h"

#include <exception>

#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/Log.h"

namespace engine {

void PersistentCall::Invoke() const {
  GameObject* object = target.get();
  if (object == nullptr) {
    Log::Warning("bound handler " + className + "." + method + ": its object is gone");
    return;
  }
  for (const auto& component : object->components()) {
    const ClassInfo* info = component->Class();
    if (info == nullptr || !info->IsA(className)) continue;
    const ClassInfo::Method* bound = info->FindMethod(method);
    // The first component of the class decides: when it lacks the method, later ones are not tried
    // and the warning below is logged.
    if (bound == nullptr) break;
    try {
      (*bound)(*component, argument);
    } catch (const std::exception& error) {
      Log::Error("handler " + className + "." + method + " on " + object->Path() +
                 " failed: " + error.what());
    }
    return;
  }
  Log::Warning("bound handler " + className + "." + method + " not found on " + object->Path());
}

}  // namespace engine
