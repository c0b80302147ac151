#pragma once
// Scene: the tree of game objects of the running app, below a hidden root, and
// the driver of their lifecycle calls (see Component.h for the order). Tree
// changes made from lifecycle calls are safe: the per-frame walk works on a
// snapshot, and destruction waits for the end of the frame. An exception thrown
// by a lifecycle call is logged and the frame goes on. Owned by the Engine.
// Main thread only.

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

class Scene {
 public:
  Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  // A new active top-level object.
  GameObject& CreateObject(std::string name);
  // The top-level objects.
  const std::vector<std::shared_ptr<GameObject>>& roots() const { return root_->children(); }
  // The top-level object, or a descendant, at a path such as "Canvas/Main".
  GameObject* Find(std::string_view path) { return root_->Find(path); }

  template <class T>
  T* FindObjectOfType(Search search = Search::ActiveOnly) const {
    return root_->GetComponentInChildren<T>(search);
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(Search search = Search::ActiveOnly) const {
    return root_->GetComponentsInChildren<T>(search);
  }

  // Frame steps, called by the Engine.
  void StartAndUpdate();
  void FlushDestroyed();
  void BroadcastPause(bool paused);
  void BroadcastQuit();
  // Destroys every object now, with OnDisable and OnDestroy calls.
  void Clear();

  // Lifecycle calls for objects built outside the frame (templates).
  static void AwakeTree(GameObject& root);
  static void EnableTree(GameObject& root);

  // Runs one lifecycle call, logging what it throws.
  template <class F>
  static void Call(Component& component, const char* hook, F&& call);

 private:
  friend class GameObject;
  void QueueDestroy(GameObject& object);
  template <class F>
  void Broadcast(const char* hook, F&& call);
  static void TearDown(GameObject& object);

  std::shared_ptr<GameObject> root_;
  std::vector<std::weak_ptr<GameObject>> destroyQueue_;
  std::vector<Component*> frameComponents_;  // reused every frame
};

template <class F>
void Scene::Call(Component& component, const char* hook, F&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    Log::Error(std::string(hook) + " on " + component.gameObject().Path() +
               " failed: " + error.what());
  } catch (...) {
    Log::Error(std::string(hook) + " on " + component.gameObject().Path() + " failed");
  }
}

}  // namespace engine
