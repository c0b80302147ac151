#pragma once
// TemplateLibrary: the layout templates shipped with the app, read from a
// folder by name ("uiElements/PopupPanel" is <folder>/uiElements/PopupPanel.json)
// and kept parsed after the first use. Main thread only.

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Scene;

class TemplateLibrary {
 public:
  explicit TemplateLibrary(std::filesystem::path folder);

  // The parsed template; throws TemplateError when it is missing or not JSON.
  const nlohmann::json& Get(std::string_view name);
  bool Has(std::string_view name) const;
  // Get and TemplateLoader::Instantiate in one.
  GameObject& Instantiate(Scene& scene, std::string_view name, GameObject* parent);

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path PathOf(std::string_view name) const;

  std::filesystem::path folder_;
  std::map<std::string, nlohmann::json, std::less<>> cache_;
};

}  // namespace engine
