#include "engine/GameObject.h"

#include <stdexcept>

#include "engine/ClassRegistry.h"
#include "engine/MainThread.h"
#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::parent() const {
  // The scene's hidden root is nobody's parent as far as callers can tell.
  return parent_ != nullptr && parent_->parent_ != nullptr ? parent_ : nullptr;
}

GameObject& GameObject::CreateChild(std::string name) {
  MainThread::Check("GameObject::CreateChild");
  auto child = std::make_shared<GameObject>(*scene_, std::move(name));
  child->parent_ = this;
  GameObject& ref = *child;
  children_.push_back(std::move(child));
  ref.activeInHierarchy_ = activeInHierarchy_ && ref.activeSelf_;
  return ref;
}

void GameObject::SetActive(bool active) {
  MainThread::Check("GameObject::SetActive");
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  const bool parentActive = parent_ == nullptr || parent_->activeInHierarchy_;
  const bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Callbacks may change the lists; work on copies.
  const auto components = components_;
  for (const auto& c : components) {
    if (now && c->awoken_ && !c->enabledCalled_ && c->IsAlive()) {
      c->enabledCalled_ = true;
      Scene::Call(*c, "OnEnable", [&c] { c->OnEnable(); });
    } else if (!now && c->enabledCalled_) {
      c->enabledCalled_ = false;
      Scene::Call(*c, "OnDisable", [&c] { c->OnDisable(); });
    }
  }
  const auto children = children_;
  for (const auto& child : children) {
    if (child->parent_ == this) child->RefreshActiveInHierarchy();
  }
}

void GameObject::Destroy() {
  MainThread::Check("GameObject::Destroy");
  if (destroying_) return;
  MarkDestroying();
  scene_->QueueDestroy(*this);
}

void GameObject::MarkDestroying() {
  destroying_ = true;
  for (const auto& c : components_)
    c->destroying_ = true;
  for (const auto& child : children_)
    child->MarkDestroying();
}

void GameObject::DetachFromParent() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    if (it->get() == this) {
      auto self = std::move(*it);  // keeps this alive until the function returns
      siblings.erase(it);
      parent_ = nullptr;
      return;
    }
  }
}

void GameObject::SetParent(GameObject* parent) {
  MainThread::Check("GameObject::SetParent");
  GameObject* target = parent != nullptr ? parent : scene_->root_.get();
  if (target == parent_) return;
  for (GameObject* a = target; a != nullptr; a = a->parent_) {
    if (a == this) throw std::invalid_argument("cannot move an object under itself");
  }
  if (target->scene_ != scene_) throw std::invalid_argument("objects of two scenes");
  auto self = shared_from_this();
  DetachFromParent();
  parent_ = target;
  target->children_.push_back(std::move(self));
  RefreshActiveInHierarchy();
}

GameObject* GameObject::Find(std::string_view path) {
  GameObject* current = this;
  while (current != nullptr && !path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      current = current->parent_;
      continue;
    }
    GameObject* next = nullptr;
    for (const auto& child : current->children_) {
      if (child->name_ == part && child->IsAlive()) {
        next = child.get();
        break;
      }
    }
    current = next;
  }
  return current;
}

std::string GameObject::Path() const {
  if (parent_ == nullptr) return name_;
  if (parent_->parent_ == nullptr) return name_;
  return parent_->Path() + "/" + name_;
}

int GameObject::SiblingIndex() const {
  if (parent_ == nullptr) return 0;
  const auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void GameObject::AttachComponent(std::shared_ptr<Component> component) {
  if (!component) throw std::invalid_argument("AddComponent of nothing");
  if (component->gameObject_ != nullptr) throw std::logic_error("component already attached");
  component->gameObject_ = this;
  const Component& attached = *component;
  component->class_ = ClassRegistry::Find(std::type_index(typeid(attached)));
  component->destroying_ = destroying_;
  components_.push_back(std::move(component));
}

Component& GameObject::AddComponent(std::shared_ptr<Component> component) {
  MainThread::Check("GameObject::AddComponent");
  Component& ref = *component;
  AttachComponent(std::move(component));
  auto keep = ref.shared_from_this();
  ref.awoken_ = true;
  Scene::Call(ref, "Awake", [&ref] { ref.Awake(); });
  if (activeInHierarchy_ && ref.IsAlive() && !ref.enabledCalled_) {
    ref.enabledCalled_ = true;
    Scene::Call(ref, "OnEnable", [&ref] { ref.OnEnable(); });
  }
  return ref;
}

int GameObject::SendMessage(std::string_view method, const MessageArgument& argument) {
  MainThread::Check("GameObject::SendMessage");
  std::vector<std::shared_ptr<Component>> targets;
  Walk(
      [&](GameObject& object) {
        for (const auto& c : object.components_) {
          const ClassInfo* info = c->Class();
          if (info != nullptr && info->FindMethod(method) != nullptr) targets.push_back(c);
        }
      },
      Search::ActiveOnly);
  int ran = 0;
  for (const auto& c : targets) {
    if (!c->IsAlive()) continue;
    const ClassInfo::Method* bound = c->Class()->FindMethod(method);
    Scene::Call(*c, "SendMessage", [&] { (*bound)(*c, argument); });
    ++ran;
  }
  return ran;
}

}  // namespace engine
