/*
 * Passes a component's delayed calls to the current engine's invoke queue together with the
 * component they belong to. Delays become absolute due times on the scaled clock at the moment of
 * the call.
 */
#include "engine/Component.h"

#include <stdexcept>
#include <string>

#include "engine/ClassInfo.h"
#include "engine/Engine.h"

namespace engine {

const ClassInfo* Component::Class() const {
  return class_;
}

InvokeId Component::Invoke(std::function<void()> action, double delaySeconds) {
  Engine& engine = Engine::Current();
  // The last argument is the repeat interval: 0 means run once, which is why InvokeRepeating
  // refuses 0 and below.
  return engine.invokes().Add(*this, std::move(action), engine.time().time() + delaySeconds, 0);
}

InvokeId Component::InvokeRepeating(std::function<void()> action, double delaySeconds,
                                    double repeatSeconds) {
  if (repeatSeconds <= 0) throw std::invalid_argument("InvokeRepeating needs a positive rate");
  Engine& engine = Engine::Current();
  return engine.invokes().Add(*this, std::move(action), engine.time().time() + delaySeconds,
                              repeatSeconds);
}

InvokeId Component::Invoke(std::string_view method, double delaySeconds) {
  // The name is looked up now, so an unknown method throws here and not when the delay ends.
  const ClassInfo::Method* bound = class_ != nullptr ? class_->FindMethod(method) : nullptr;
  if (bound == nullptr) {
    throw std::invalid_argument("Invoke: no method " + std::string(method) + " on this class");
  }
  return Invoke([this, bound] { (*bound)(*this, MessageArgument{}); }, delaySeconds);
}

void Component::CancelInvoke() {
  Engine::Current().invokes().CancelAll(*this);
}

void Component::CancelInvoke(InvokeId id) {
  Engine::Current().invokes().Cancel(id);
}

bool Component::IsInvoking() const {
  return Engine::Current().invokes().HasAny(*this);
}

bool Component::IsAlive(const std::weak_ptr<Component>& handle) {
  // An object marked for destruction can still be locked, hence the second check.
  auto locked = handle.lock();
  return locked && locked->IsAlive();
}

}  // namespace engine
