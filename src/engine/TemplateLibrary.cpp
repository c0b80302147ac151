/*
 * Turns a template name into a parsed JSON tree, reading the disk on the first successful request
 * and the map from then on. Instantiate passes Get's result to TemplateLoader. Has only checks
 * that an entry or a file exists, so Get can still throw for a name that Has accepts.
 */
#include "engine/TemplateLibrary.h"

#include <fstream>

#include "engine/TemplateLoader.h"

namespace engine {

TemplateLibrary::TemplateLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path TemplateLibrary::PathOf(std::string_view name) const {
  return folder_ / (std::string(name) + ".json");
}

bool TemplateLibrary::Has(std::string_view name) const {
  return cache_.contains(name) || std::filesystem::is_regular_file(PathOf(name));
}

const nlohmann::json& TemplateLibrary::Get(std::string_view name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  const auto path = PathOf(name);
  std::ifstream in(path);
  if (!in)
    throw TemplateError("no layout template " + std::string(name) + " (" + path.string() + ")");
  nlohmann::json parsed = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded())
    throw TemplateError("layout template " + path.string() + " is not JSON");
  // std::map never moves its nodes, so references returned earlier stay valid while more templates
  // are added.
  return cache_.emplace(std::string(name), std::move(parsed)).first->second;
}

GameObject& TemplateLibrary::Instantiate(Scene& scene, std::string_view name, GameObject* parent) {
  return TemplateLoader::Instantiate(scene, Get(name), parent);
}

}  // namespace engine
