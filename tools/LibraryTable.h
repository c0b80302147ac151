#pragma once
// LibraryTable: the short keys pusulam-records' JSON names libraries by, so that a class or
// member type says "Pusulam" where the stream says "Pusulam, Version=1.0.0.0,
// Culture=neutral, PublicKeyToken=null". A key is the library's name before its first comma;
// libraries that share that part are keyed by their whole names. The JSON lists the table once
// ("libraries": {key: full name}).
//
// A plain value, built once (from the names of a graph, or from JSON) and then only read.
// Failure: FromJson and Name throw RecordsError for a malformed table or an unknown key.

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tools {

class LibraryTable {
 public:
  LibraryTable() = default;
  // Keys for these full names (repeats are fine).
  explicit LibraryTable(const std::vector<std::string>& names);
  static LibraryTable FromJson(const nlohmann::ordered_json& json);

  // REQUIRES: `name` was one of the names the table was made with.
  const std::string& Key(const std::string& name) const;
  const std::string& Name(const std::string& key) const;

  bool empty() const { return names_.empty(); }
  // {key: full name}, in the order of the keys.
  nlohmann::ordered_json ToJson() const;

 private:
  std::map<std::string, std::string> keys_;   // full name -> key
  std::map<std::string, std::string> names_;  // key -> full name
};

}  // namespace tools
