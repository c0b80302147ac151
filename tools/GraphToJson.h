#pragma once
// GraphToJson: a stored object graph as JSON a person can read, holding everything needed to
// write the same stream again (JsonToGraph reads it back). Values come first, type detail once
// at the end:
//
//   {
//     "root": {
//       "$class": "GameData",
//       "isLoginedOnce": false,
//       "lastBackupDate": "0001-01-01T00:00:00.0000000 Unspecified",
//       "email": {"$id": 1, "$string": ""},
//       "firebaseId": {"$ref": 1},
//       "lastExamId": 0,
//       "kvkkState": {"$class": "KVKKState", "$struct": true, "value__": 0}
//     },
//     "classes": {
//       "GameData": {
//         "library": "Pusulam",
//         "members": {
//           "isLoginedOnce": "Boolean",
//           "lastBackupDate": "DateTime",
//           "email": "String",
//           "firebaseId": "String",
//           "lastExamId": "Int32",
//           "kvkkState": {"class": "KVKKState", "library": "Pusulam"}
//         }
//       },
//       "KVKKState": {"library": "Pusulam", "members": {"value__": "Int32"}}
//     },
//     "libraries": {
//       "Pusulam": "Pusulam, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"
//     }
//   }
//
// (BinaryFormatter wrote that GameData, whose two empty texts are one string.)
//
// Values:
//   null                 null (a null string too; an empty string is "")
//   a string             "text"
//   a primitive          its JSON form (JsonPrimitive) where the member or array declares its
//                        type; elsewhere (Object members, object[] elements) with its type
//                        around it: {"Int32": 5}, {"Decimal": "0.1"}
//   an object            {"$class": key, members in the class's order}; "$struct": true marks
//                        a value-type object (written in place); a member named "$x" is keyed
//                        "$$x"; a class with two members of one name gives "$values": [...]
//   an array             {"$array": element type, "$items": [...]}, with "$shape" (Jagged,
//                        Rectangular, SingleOffset, ...), "$lengths" (one per dimension, the
//                        items in row-major order) and "$lowerBounds" when it has them
// Sharing: an object, array or string reached from more than one place carries "$id": n where
// it is written and is {"$ref": n} everywhere else (a cycle too). Objects nested deeper than
// kMaxNesting are written in the top-level "objects" list instead, each with its "$id", and
// referred to where they stand, so that a long chain of objects does not nest without end.
//
// Type detail: "classes" maps each key to a class: its full name ("name", left out when it is
// the key itself), its library (a key of "libraries"; none for classes of the .NET base
// library) and its members with their types (JsonMemberType), in stream order: an object, or
// a list of [name, type] pairs when two members share a name. A key is the class's readable
// name (ReadableName), with " #2", " #3", ... for different classes that read alike.
//
// Pure function of the graph; any thread, as long as no thread changes the graph meanwhile.
// Failure: storage::NrbfError for an expired weak link (never in a graph NrbfReader made).

#include <cstddef>
#include <nlohmann/json.hpp>

#include "storage/NrbfValue.h"

namespace tools {

class GraphToJson {
 public:
  static constexpr std::size_t kMaxNesting = 32;

  static nlohmann::ordered_json Convert(const storage::NrbfValue& root);
};

}  // namespace tools
