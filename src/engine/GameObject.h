#pragma once
// GameObject: one node of the scene tree. It has a name, its own active flag
// (it is active in the hierarchy only when it and every ancestor are active), a
// rectangle, a tag, children and components looked up by class.
//
// Ownership: a parent owns its children and an object owns its components; the
// scene owns the top-level objects through a hidden root. Destroy() is deferred
// to the end of the frame and takes the children along. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/MessageArgument.h"
#include "engine/RectTransform.h"

namespace engine {

class Component;
class Scene;

// Whether a component search also looks at inactive objects.
enum class Search { ActiveOnly, IncludeInactive };

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  // Use Scene::CreateObject or CreateChild; the constructor is for the scene.
  GameObject(Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::string tag;
  RectTransform rect;

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Turns the own flag on or off; components whose object enters or leaves the
  // active hierarchy get OnEnable or OnDisable.
  void SetActive(bool active);

  // False once Destroy was called on this object or an ancestor.
  bool IsAlive() const { return !destroying_; }
  // Destroys the object and its children at the end of the current frame.
  void Destroy();

  Scene& scene() const { return *scene_; }
  // The parent, or none for a top-level object.
  GameObject* parent() const;
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  GameObject& CreateChild(std::string name);
  // Moves this object under `parent` (none: top level), keeping its own
  // rectangle data, at the end of the new parent's children.
  void SetParent(GameObject* parent);
  // The descendant at a relative path: names separated by "/", ".." for the
  // parent, "." or "" for this object. None when nothing matches.
  GameObject* Find(std::string_view path);
  // Names from the top level down, separated by "/".
  std::string Path() const;
  int SiblingIndex() const;

  // Adds a component and runs Awake (and OnEnable when the object is active).
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AddComponent(std::shared_ptr<Component>(std::move(component)));
    return ref;
  }
  Component& AddComponent(std::shared_ptr<Component> component);
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then its descendants depth first, in child order.
  template <class T>
  T* GetComponentInChildren(Search search = Search::ActiveOnly) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(Search search = Search::ActiveOnly) const;
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent(Search search = Search::ActiveOnly) const;

  // Calls the registered method `method` on every component of this object and
  // of its descendants that are active in the hierarchy, in tree order. Objects
  // whose classes have no such method are skipped. Returns how many ran.
  int SendMessage(std::string_view method, const MessageArgument& argument = {});

  // Depth-first walk of this object and its descendants, in child order.
  template <class F>
  void Walk(F&& visit, Search search = Search::IncludeInactive);

 private:
  friend class Scene;
  friend class TemplateLoader;

  void AttachComponent(std::shared_ptr<Component> component);
  void RefreshActiveInHierarchy();
  void MarkDestroying();
  void DetachFromParent();

  Scene* scene_;
  std::string name_;
  GameObject* parent_ = nullptr;  // not owning; the parent outlives its children
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
};

}  // namespace engine

// Component needs the complete GameObject and the templates below need the
// complete Component; either header may be included first.
#include "engine/Component.h"

namespace engine {

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : components_) {
    if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInChildren(Search search) const {
  if (search == Search::ActiveOnly && !activeInHierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const auto& child : children_) {
    if (T* found = child->GetComponentInChildren<T>(search)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(Search search) const {
  std::vector<T*> found;
  const_cast<GameObject*>(this)->Walk(
      [&](GameObject& object) {
        for (T* c : object.GetComponents<T>())
          found.push_back(c);
      },
      search);
  return found;
}

template <class T>
T* GameObject::GetComponentInParent(Search search) const {
  for (const GameObject* object = this; object != nullptr; object = object->parent()) {
    if (search == Search::ActiveOnly && !object->activeInHierarchy_) continue;
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class F>
void GameObject::Walk(F&& visit, Search search) {
  if (search == Search::ActiveOnly && !activeInHierarchy_) return;
  visit(*this);
  for (size_t i = 0; i < children_.size(); ++i)
    children_[i]->Walk(visit, search);
}

}  // namespace engine
