#pragma once
// NrbfPrimitiveType: the primitive type codes of the stream format (PrimitiveTypeEnumeration),
// with their names for messages. Code 4 is unused by the format; Null and String appear only in
// a few record kinds and are never the type of a primitive member or array.

#include <cstdint>
#include <string_view>

namespace storage {

enum class NrbfPrimitiveType : std::uint8_t {
  None = 0,  // not a primitive (objects, arrays, null and string values)
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// True for the codes a primitive member, a typed primitive record or a primitive array may carry.
constexpr bool IsValuePrimitive(NrbfPrimitiveType type) {
  auto code = static_cast<std::uint8_t>(type);
  return code >= 1 && code <= 16 && code != 4;
}

constexpr std::string_view NrbfPrimitiveTypeName(NrbfPrimitiveType type) {
  switch (type) {
    case NrbfPrimitiveType::None:
      return "None";
    case NrbfPrimitiveType::Boolean:
      return "Boolean";
    case NrbfPrimitiveType::Byte:
      return "Byte";
    case NrbfPrimitiveType::Char:
      return "Char";
    case NrbfPrimitiveType::Decimal:
      return "Decimal";
    case NrbfPrimitiveType::Double:
      return "Double";
    case NrbfPrimitiveType::Int16:
      return "Int16";
    case NrbfPrimitiveType::Int32:
      return "Int32";
    case NrbfPrimitiveType::Int64:
      return "Int64";
    case NrbfPrimitiveType::SByte:
      return "SByte";
    case NrbfPrimitiveType::Single:
      return "Single";
    case NrbfPrimitiveType::TimeSpan:
      return "TimeSpan";
    case NrbfPrimitiveType::DateTime:
      return "DateTime";
    case NrbfPrimitiveType::UInt16:
      return "UInt16";
    case NrbfPrimitiveType::UInt32:
      return "UInt32";
    case NrbfPrimitiveType::UInt64:
      return "UInt64";
    case NrbfPrimitiveType::Null:
      return "Null";
    case NrbfPrimitiveType::String:
      return "String";
  }
  return "unknown";
}

}  // namespace storage
