/*
 * Builds a tree in passes: Build creates the objects and components and queues their field blocks,
 * ApplyFields then sets the fields, and the lifecycle calls come last. The queue lets a reference
 * name an object that appears later in the template, since the whole tree exists when the setters
 * run. Instantiate drives the passes and reports JSON and template errors alike as a TemplateError
 * that names the template.
 */
#include "engine/TemplateLoader.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/ClassRegistry.h"
#include "engine/FieldContext.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// An absent key keeps the fallback, which ReadRect passes as the rectangle's current value, so a
// template overrides just what it names. A pivot of [1] has size 1 and throws "rect.pivot must be
// [x, y]"; a string element throws a JSON exception from get, which Instantiate converts.
Vector2 ReadVector(const nlohmann::json& rect, const char* key, Vector2 fallback) {
  if (!rect.contains(key)) return fallback;
  const auto& v = rect.at(key);
  if (!v.is_array() || v.size() != 2)
    throw TemplateError(std::string("rect.") + key + " must be [x, y]");
  return {v[0].get<float>(), v[1].get<float>()};
}

void ReadRect(const nlohmann::json& description, RectTransform& rect) {
  if (!description.contains("rect")) return;
  const auto& r = description.at("rect");
  rect.anchorMin = ReadVector(r, "anchorMin", rect.anchorMin);
  rect.anchorMax = ReadVector(r, "anchorMax", rect.anchorMax);
  rect.pivot = ReadVector(r, "pivot", rect.pivot);
  rect.offsetMin = ReadVector(r, "offsetMin", rect.offsetMin);
  rect.offsetMax = ReadVector(r, "offsetMax", rect.offsetMax);
  rect.scale = ReadVector(r, "scale", rect.scale);
  rect.rotation = r.value("rotation", rect.rotation);
}

}  // namespace

// Holds two borrowed pointers, one to the attached component and one into the caller's JSON, so
// both must stay alive until ApplyFields has run.
struct TemplateLoader::PendingFields {
  Component* component;
  const nlohmann::json* fields;
};

// Builds the object and its subtree; components are created but not awoken, so
// no lifecycle call runs while the tree is incomplete.
void TemplateLoader::Build(const nlohmann::json& description, GameObject& object,
                           std::vector<PendingFields>& pending) {
  if (!description.is_object()) throw TemplateError("an object must be a JSON object");
  object.tag = description.value("tag", std::string());
  ReadRect(description, object.rect);
  if (description.contains("components")) {
    for (const auto& entry : description.at("components")) {
      const std::string className = entry.at("class").get<std::string>();
      const ClassInfo* info = ClassRegistry::Find(className);
      if (info == nullptr) throw TemplateError("unknown component class " + className);
      if (!info->factory) throw TemplateError("class " + className + " cannot be created");
      auto component = info->factory();
      // The next line moves from component, so the raw pointer has to be read first.
      Component* raw = component.get();
      object.AttachComponent(std::move(component));
      if (entry.contains("fields")) pending.push_back({raw, &entry.at("fields")});
    }
  }
  if (description.contains("children")) {
    for (const auto& child : description.at("children")) {
      GameObject& built = object.CreateChild(child.value("name", std::string()));
      Build(child, built, pending);
    }
  }
  object.SetActive(description.value("active", true));
}

void TemplateLoader::ApplyFields(const PendingFields& entry, GameObject& root) {
  Component& component = *entry.component;
  const ClassInfo* info = component.Class();
  FieldContext context{component.gameObject(), root};
  for (const auto& [name, value] : entry.fields->items()) {
    const ClassInfo::FieldSetter* setter = info->FindField(name);
    if (setter == nullptr) {
      throw TemplateError("class " + info->name + " has no field " + name);
    }
    // Puts the object's path, the class and the field in front of the setter's own message, as in
    // "Gadget.count: ...", because a setter's error alone would not say where in the template it
    // arose.
    try {
      (*setter)(component, value, context);
    } catch (const std::exception& error) {
      throw TemplateError(component.gameObject().Path() + ": " + info->name + "." + name + ": " +
                          error.what());
    }
  }
}

GameObject& TemplateLoader::Instantiate(Scene& scene, const nlohmann::json& description,
                                        GameObject* parent) {
  // value() throws on anything but an object, so a non-object root gets an empty name here and is
  // then rejected by Build.
  const std::string name = description.is_object() ? description.value("name", std::string()) : "";
  GameObject& root = parent != nullptr ? parent->CreateChild(name) : scene.CreateObject(name);
  try {
    std::vector<PendingFields> pending;
    Build(description, root, pending);
    for (const auto& entry : pending)
      ApplyFields(entry, root);
  } catch (const nlohmann::json::exception& error) {
    // The root was attached before building began, so it has to be taken out again on failure. The
    // message uses the local name, and root is not touched after this.
    root.DetachFromParent();
    throw TemplateError(std::string("bad template \"") + name + "\": " + error.what());
  } catch (const TemplateError& error) {
    root.DetachFromParent();
    throw TemplateError(std::string("bad template \"") + name + "\": " + error.what());
  }
  // Reached only when every field has been set, so a rejected template runs no lifecycle method.
  Scene::AwakeTree(root);
  Scene::EnableTree(root);
  return root;
}

}  // namespace engine
