/*
 * Runs the lifecycle hooks of a tree of objects and takes destroyed objects out of it. Each frame
 * StartAndUpdate calls Start and Update on a snapshot, while destroyed objects wait in a queue
 * until FlushDestroyed tears them down. The flags started_, awoken_ and enabledCalled_ on each
 * component record which hooks it has had, and every hook goes through Call, so one that throws
 * does not stop the rest.
 */
#include "engine/Scene.h"

#include "engine/Component.h"
#include "engine/Log.h"

namespace engine {

Scene::Scene() : root_(std::make_shared<GameObject>(*this, "")) {
  root_->activeInHierarchy_ = true;
}

Scene::~Scene() {
  Clear();
}

GameObject& Scene::CreateObject(std::string name) {
  return root_->CreateChild(std::move(name));
}

void Scene::StartAndUpdate() {
  frameComponents_.clear();
  root_->Walk(
      [this](GameObject& object) {
        for (const auto& c : object.components_)
          frameComponents_.push_back(c.get());
      },
      Search::ActiveOnly);
  // Nothing is freed before FlushDestroyed, so the snapshot stays valid; each
  // call checks that its object is still alive and active.
  for (Component* c : frameComponents_) {
    // A component skipped here keeps started_ false, so it gets its Start in a later frame, once
    // its object is active.
    if (c->started_ || !c->IsAlive() || !c->gameObject().ActiveInHierarchy()) continue;
    c->started_ = true;
    Call(*c, "Start", [c] { c->Start(); });
  }
  // The second pass begins after all Starts are done, so an Update can rely on what other
  // components set up in Start during this frame.
  for (Component* c : frameComponents_) {
    if (!c->started_ || !c->IsAlive() || !c->gameObject().ActiveInHierarchy()) continue;
    Call(*c, "Update", [c] { c->Update(); });
  }
}

void Scene::QueueDestroy(GameObject& object) {
  // The weak handle does not keep the object alive, so an entry whose object has gone is simply
  // skipped in the flush.
  destroyQueue_.push_back(object.weak_from_this());
}

void Scene::FlushDestroyed() {
  // OnDestroy may destroy more objects; they go in the same flush.
  while (!destroyQueue_.empty()) {
    std::vector<std::weak_ptr<GameObject>> queue;
    // Swapping first lets OnDestroy append to destroyQueue_ without invalidating this loop; the
    // outer loop picks up the additions.
    queue.swap(destroyQueue_);
    for (const auto& handle : queue) {
      auto object = handle.lock();
      if (!object || object->parent_ == nullptr) continue;  // already gone with a parent
      TearDown(*object);
      object->DetachFromParent();
    }
  }
}

void Scene::TearDown(GameObject& object) {
  // Two walks, so every OnDisable in the subtree comes before the first OnDestroy: for p with
  // child c, p and c are disabled, then p and c are destroyed.
  object.Walk([](GameObject& o) {
    // A copy, since a hook may change the object's component list.
    const auto components = o.components_;
    for (const auto& c : components) {
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        Call(*c, "OnDisable", [&c] { c->OnDisable(); });
      }
    }
  });
  object.Walk([](GameObject& o) {
    const auto components = o.components_;
    for (const auto& c : components) {
      if (c->awoken_) Call(*c, "OnDestroy", [&c] { c->OnDestroy(); });
    }
  });
}

// Every awoken, alive component of the scene, active or not, gets `hook`; the
// list is taken first so that hooks may change the tree.
template <class F>
void Scene::Broadcast(const char* hook, F&& call) {
  std::vector<std::shared_ptr<Component>> all;
  root_->Walk(
      [&all](GameObject& o) { all.insert(all.end(), o.components_.begin(), o.components_.end()); });
  for (const auto& c : all) {
    if (c->IsAlive() && c->awoken_) Call(*c, hook, [&] { call(*c); });
  }
}

void Scene::BroadcastPause(bool paused) {
  Broadcast("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Scene::BroadcastQuit() {
  Broadcast("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
}

void Scene::Clear() {
  // A copy, because the flush detaches objects from the list being walked.
  const auto roots = root_->children();
  for (const auto& object : roots)
    object->Destroy();
  FlushDestroyed();
}

void Scene::AwakeTree(GameObject& root) {
  root.Walk([](GameObject& o) {
    const auto components = o.components_;
    for (const auto& c : components) {
      if (c->awoken_ || !c->IsAlive()) continue;
      // Set before the call, so an Awake that throws or leads back here is not run twice.
      c->awoken_ = true;
      Call(*c, "Awake", [&c] { c->Awake(); });
    }
  });
}

void Scene::EnableTree(GameObject& root) {
  root.Walk(
      [](GameObject& o) {
        const auto components = o.components_;
        for (const auto& c : components) {
          if (!c->awoken_ || c->enabledCalled_ || !c->IsAlive()) continue;
          // Checked again for each component, because an earlier OnEnable may have switched the
          // object off.
          if (!o.ActiveInHierarchy()) continue;
          c->enabledCalled_ = true;
          Call(*c, "OnEnable", [&c] { c->OnEnable(); });
        }
      },
      Search::ActiveOnly);
}

}  // namespace engine
