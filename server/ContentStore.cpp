/*
 * Turns a content folder into one ThemeContent per theme folder, stopping at the first endpoint
 * file that does not fit. Load picks the subfolders and passes each to LoadTheme, which walks the
 * ContentEndpoint table; for each file present, LoadBody parses it and CheckShape compares it with
 * the endpoint's selection and list key. The bodies are stored under their file names, and Theme
 * and ThemeNames read the finished map.
 */
#include "server/ContentStore.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "server/ContentEndpoint.h"

namespace devserver {
namespace fs = std::filesystem;

namespace {

// Theme folder names become host labels, so only those that can be one count.
bool IsThemeFolderName(const std::string& name) {
  // "common" would pass the letter test below, so it is excluded by name. Folders such as "YKS" or
  // "my_theme" are skipped without an error.
  if (name.empty() || name == ContentStore::kCommonFolder) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  });
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A file that did not open leaves in failed. An empty file sets the fail bit on text instead, so
  // it passes here and is refused by Json::parse.
  if (!in) throw ContentStore::LoadError(path.string() + ": cannot be read");
  return text.str();
}

// Looks no further than the list itself: an empty list passes, and its entries are not checked.
bool HasList(const Json& body, std::string_view key) {
  if (!body.is_object()) return false;
  auto list = body.find(key);
  return list != body.end() && list->is_array();
}

void CheckShape(const Json& body, const ContentEndpoint& endpoint, const fs::path& path) {
  const std::string expected =
      std::string("expected an object with a \"") + std::string(endpoint.listKey) + "\" list";
  if (endpoint.selection == ContentEndpoint::Selection::Whole) {
    if (!HasList(body, endpoint.listKey))
      throw ContentStore::LoadError(path.string() + ": " + expected);
    return;
  }
  if (!body.is_object()) {
    throw ContentStore::LoadError(
        path.string() + ": expected an object of bodies by " +
        (endpoint.selection == ContentEndpoint::Selection::ByTopic ? "topic id" : "setting name"));
  }
  for (const auto& [key, value] : body.items()) {
    if (!HasList(value, endpoint.listKey)) {
      throw ContentStore::LoadError(path.string() + ": entry \"" + key + "\": " + expected);
    }
  }
}

Json LoadBody(const fs::path& path, const ContentEndpoint& endpoint) {
  Json body;
  // A LoadError from ReadFile is no parse_error, so it passes through with its own message.
  try {
    body = Json::parse(ReadFile(path));
  } catch (const Json::parse_error& error) {
    throw ContentStore::LoadError(path.string() + ": not valid JSON: " + error.what());
  }
  CheckShape(body, endpoint, path);
  return body;
}

}  // namespace

ContentStore ContentStore::Load(const fs::path& folder) {
  std::error_code error;
  if (!fs::exists(folder, error)) {
    throw LoadError("content folder " + folder.string() + " does not exist");
  }
  if (!fs::is_directory(folder, error)) {
    throw LoadError("content folder " + folder.string() + " is not a folder");
  }
  const fs::path commonPictures = folder / kCommonFolder / "images";
  ContentStore store;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_directory() || !IsThemeFolderName(name)) continue;
    store.themes_.emplace(name, LoadTheme(entry.path(), commonPictures));
  }
  // Must come before the check for no themes: a folder that cannot be listed also leaves the map
  // empty and would be reported as holding no theme.
  if (error) throw LoadError("content folder " + folder.string() + ": " + error.message());
  if (store.themes_.empty()) {
    throw LoadError("content folder " + folder.string() + " holds no theme folder (such as yks/)");
  }
  return store;
}

ThemeContent ContentStore::LoadTheme(const fs::path& folder, const fs::path& commonPictures) {
  ThemeContent theme;
  theme.name = folder.filename().string();
  for (const auto& endpoint : ContentEndpoint::All()) {
    const fs::path path = folder / endpoint.file;
    if (!fs::exists(path)) continue;  // that endpoint answers 404 for this theme
    theme.bodies.emplace(std::string(endpoint.file), LoadBody(path, endpoint));
  }
  // The order is the search order: the theme's own picture wins over a common one of the same
  // name.
  for (const fs::path& pictures : {folder / "images", commonPictures}) {
    if (fs::is_directory(pictures)) theme.pictureFolders.push_back(pictures);
  }
  return theme;
}

const ThemeContent* ContentStore::Theme(std::string_view name) const {
  auto found = themes_.find(name);
  // The pointer leads into themes_, so it must not outlive the store.
  return found == themes_.end() ? nullptr : &found->second;
}

// The map keeps its keys sorted, so the names come in alphabetical order.
std::vector<std::string> ContentStore::ThemeNames() const {
  std::vector<std::string> names;
  for (const auto& [name, theme] : themes_)
    names.push_back(name);
  return names;
}

}  // namespace devserver
