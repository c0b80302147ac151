#pragma once
// TemplateLoader: builds an object tree from a layout template (JSON) under a
// parent, keeping the template's own rectangle data. The format of one object:
//
//   { "name": "Popup", "active": true, "tag": "",
//     "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//               "offsetMin": [0, 0], "offsetMax": [0, 0], "scale": [1, 1],
//               "rotation": 0 },
//     "components": [ { "class": "PopupPanel", "fields": { "title": "Title" } } ],
//     "children": [ ... ] }
//
// Every key but "name" may be left out. Component classes and fields are looked
// up in the ClassRegistry; reference fields are paths relative to the object
// (or from the template root when they start with "/"). All fields are set
// before any Awake; then every component gets Awake, then OnEnable when active.
// Main thread only.

#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Scene;

// A template that cannot be built: unknown class or field, a value of the
// wrong kind, a reference to nothing. Nothing of the template is left behind.
class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TemplateLoader {
 public:
  // `parent` none: a top-level object. Throws TemplateError.
  static GameObject& Instantiate(Scene& scene, const nlohmann::json& description,
                                 GameObject* parent);

 private:
  struct PendingFields;
  static void Build(const nlohmann::json& description, GameObject& object,
                    std::vector<PendingFields>& pending);
  static void ApplyFields(const PendingFields& entry, GameObject& root);
};

}  // namespace engine
