#pragma once
// Component: behaviour attached to a GameObject; the base of every script-like
// class of the app. The engine calls the lifecycle hooks below on the main thread:
//
//   Awake             once, when the component is created (also when its object
//                     is inactive), after every field of its template is set
//   OnEnable          each time its object becomes active in the hierarchy,
//                     including the first time (always after Awake)
//   Start             once, at the start of the first frame in which its object
//                     is active, before that frame's Update calls
//   Update            every frame while its object is active
//   OnDisable         each time its object stops being active (also before
//                     OnDestroy when it is destroyed while active)
//   OnApplicationPause(paused)  the app goes to the background (true) or back
//   OnApplicationQuit once, when the app quits
//   OnDestroy         once, at the end of the frame in which it was destroyed
//
// Ownership: the GameObject owns its components (shared_ptr, so that weak handles
// can tell whether a component is still alive). Main thread only.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/InvokeId.h"

namespace engine {

class GameObject;
struct ClassInfo;

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *gameObject_; }
  // False once Destroy was called on this component or its object.
  bool IsAlive() const { return !destroying_; }
  bool IsStarted() const { return started_; }
  // The registered class of this component, or none when its class was never
  // registered (it then answers no messages and cannot come from a template).
  const ClassInfo* Class() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnDestroy() {}

  // Delayed calls on scaled time, run on the main thread while this component is
  // alive (active or not) and dropped when it is destroyed. The action may use
  // `this`: it never runs after the component is gone.
  InvokeId Invoke(std::function<void()> action, double delaySeconds);
  InvokeId InvokeRepeating(std::function<void()> action, double delaySeconds, double repeatSeconds);
  // Calls the registered method `method` of this component after the delay.
  InvokeId Invoke(std::string_view method, double delaySeconds);
  void CancelInvoke();
  void CancelInvoke(InvokeId id);
  bool IsInvoking() const;

  template <class T>
  T* GetComponent() const;

  // Weak handle to a component: empty once it is gone.
  static bool IsAlive(const std::weak_ptr<Component>& handle);

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* gameObject_ = nullptr;
  const ClassInfo* class_ = nullptr;
  bool awoken_ = false;
  bool started_ = false;
  bool destroying_ = false;
  // Whether OnEnable ran without a matching OnDisable yet.
  bool enabledCalled_ = false;
};

}  // namespace engine

#include "engine/GameObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace engine
