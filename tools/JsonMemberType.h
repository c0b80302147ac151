#pragma once
// JsonMemberType: the JSON form of a member's or an array's declared type (NrbfMemberType):
//
//   "Int32", "Boolean", ...          a primitive of that type
//   "String", "Object"               a string; anything
//   "Object[]", "String[]", "Int32[]"   an array of that kind
//   {"systemClass": "System.Collections.Generic.List`1[[...]]"}
//                                    an object of a class of the .NET base library
//   {"class": "KVKKState", "library": "Pusulam"}
//                                    an object of a class of that library (a LibraryTable key)
//
// Pure functions; any thread. Failure: FromJson throws RecordsError for anything else.

#include <nlohmann/json.hpp>
#include <string>

#include "LibraryTable.h"
#include "storage/NrbfMemberType.h"

namespace tools {

class JsonMemberType {
 public:
  // REQUIRES: a Class type's library is in `libraries`.
  static nlohmann::ordered_json ToJson(const storage::NrbfMemberType& type,
                                       const LibraryTable& libraries);
  static storage::NrbfMemberType FromJson(const nlohmann::ordered_json& json,
                                          const LibraryTable& libraries);

  // The one-word form above for the types that name no class; "SystemClass <name>" and
  // "Class <name>" for the two that do (as the record lister shows them).
  static std::string Text(const storage::NrbfMemberType& type);
};

}  // namespace tools
