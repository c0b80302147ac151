/*
 * Fills two maps, full name to key and key to full name, from a graph's names or from a JSON
 * object; Key, Name and ToJson then only read them.
 */
#include "LibraryTable.h"

#include "RecordsError.h"

namespace tools {
namespace {

std::string ShortKey(const std::string& name) {
  // With no comma, find gives npos and the whole name is the key.
  return name.substr(0, name.find(','));
}

}  // namespace

LibraryTable::LibraryTable(const std::vector<std::string>& names) {
  std::map<std::string, int> users;  // short key -> distinct names that have it
  for (const std::string& name : names) {
    // Counts a name on its first insertion alone, so repeats don't make a key look shared.
    if (keys_.emplace(name, std::string()).second) ++users[ShortKey(name)];
  }
  for (auto& [name, key] : keys_) {
    // "Lib, Version=1.0" and "Lib, Version=2.0" both count under "Lib", making 2, so each keeps
    // its whole name as key.
    key = users[ShortKey(name)] == 1 ? ShortKey(name) : name;
    names_.emplace(key, name);
  }
}

LibraryTable LibraryTable::FromJson(const nlohmann::ordered_json& json) {
  if (!json.is_object()) throw RecordsError("must be an object of {key: library name}");
  LibraryTable table;
  for (const auto& [key, name] : json.items()) {
    if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
      RecordsError error("must be a library's name");
      error.Within("." + key);
      throw error;
    }
    table.names_.emplace(key, name.get<std::string>());
    // If two keys give one name, the first stays its key, though both resolve.
    table.keys_.emplace(name.get<std::string>(), key);
  }
  return table;
}

const std::string& LibraryTable::Key(const std::string& name) const {
  return keys_.at(name);
}

const std::string& LibraryTable::Name(const std::string& key) const {
  auto found = names_.find(key);
  if (found == names_.end()) throw RecordsError("library \"" + key + "\" is not in libraries");
  return found->second;
}

nlohmann::ordered_json LibraryTable::ToJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& [key, name] : names_)
    json[key] = name;
  return json;
}

}  // namespace tools
