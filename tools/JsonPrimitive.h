#pragma once
// JsonPrimitive: the JSON form of one primitive value of a stored graph, and back. The form
// holds the value only; its primitive type comes from where it stands (a member or array of
// that type) or from the one key around it ({"Int32": 5}).
//
//   Boolean                          true, false
//   Byte, SByte, Int16 ... UInt64    an integer
//   Single, Double                   a number (-0.0 keeps its sign); "Infinity", "-Infinity";
//                                    "NaN" for .NET's own NaN, "NaN 0x7FF8000000000001" (its
//                                    bits) for any other
//   Char                             a string of that one character
//   Decimal                          its text as stored ("1.50" stays "1.50")
//   DateTime                         "2024-03-17T21:45:12.3450000 Utc": its ticks as a date and
//                                    time to the tick, then its kind (Unspecified, Utc, Local,
//                                    LocalAmbiguous), so the stored 64 bits come back whole
//   TimeSpan                         "[-][d.]hh:mm:ss[.fffffff]", as .NET prints one
//
// Pure functions; any thread. Failure: FromJson throws RecordsError when the JSON is not a
// value of the type (an integer out of range, a string that is not a date, ...).

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "storage/NrbfPrimitiveType.h"
#include "storage/NrbfValue.h"

namespace tools {

class JsonPrimitive {
 public:
  // REQUIRES: value.kind() is Primitive.
  static nlohmann::ordered_json ToJson(const storage::NrbfValue& value);
  // REQUIRES: storage::IsValuePrimitive(type).
  static storage::NrbfValue FromJson(const nlohmann::ordered_json& json,
                                     storage::NrbfPrimitiveType type);

  // The primitive type of that name ("Int32"), for the boxed form; none for other names.
  static std::optional<storage::NrbfPrimitiveType> Named(std::string_view name);
};

}  // namespace tools
