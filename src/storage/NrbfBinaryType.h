#pragma once
// NrbfBinaryType: the member and element type codes of the stream format
// (BinaryTypeEnumeration). Primitive and PrimitiveArray carry a primitive type as extra
// information, SystemClass a class name, Class a class name and a library.

#include <cstdint>
#include <string_view>

namespace storage {

enum class NrbfBinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

constexpr std::string_view NrbfBinaryTypeName(NrbfBinaryType type) {
  switch (type) {
    case NrbfBinaryType::Primitive:
      return "Primitive";
    case NrbfBinaryType::String:
      return "String";
    case NrbfBinaryType::Object:
      return "Object";
    case NrbfBinaryType::SystemClass:
      return "SystemClass";
    case NrbfBinaryType::Class:
      return "Class";
    case NrbfBinaryType::ObjectArray:
      return "ObjectArray";
    case NrbfBinaryType::StringArray:
      return "StringArray";
    case NrbfBinaryType::PrimitiveArray:
      return "PrimitiveArray";
  }
  return "unknown";
}

}  // namespace storage
