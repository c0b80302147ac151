#include "JsonMemberType.h"

#include <string>

#include "JsonKeys.h"
#include "JsonPrimitive.h"
#include "RecordsError.h"

namespace tools {
namespace {

using nlohmann::ordered_json;
using storage::NrbfBinaryType;
using storage::NrbfMemberType;

constexpr std::string_view kArraySuffix = "[]";

[[noreturn]] void Unknown() {
  throw RecordsError(
      "a type must be a primitive's name, \"String\", \"Object\", one of those with \"[]\", "
      "{\"systemClass\": name} or {\"class\": name, \"library\": key}");
}

const std::string& NameIn(const ordered_json& json, const char* key) {
  auto found = json.find(key);
  if (found == json.end() || !found->is_string()) Unknown();
  return found->get_ref<const std::string&>();
}

NrbfMemberType FromText(std::string_view text) {
  bool array = text.ends_with(kArraySuffix);
  if (array) text.remove_suffix(kArraySuffix.size());
  if (text == "String") return array ? NrbfMemberType::StringArray() : NrbfMemberType::String();
  if (text == "Object") return array ? NrbfMemberType::ObjectArray() : NrbfMemberType::Object();
  std::optional<storage::NrbfPrimitiveType> primitive = JsonPrimitive::Named(text);
  if (!primitive) Unknown();
  return array ? NrbfMemberType::PrimitiveArray(*primitive) : NrbfMemberType::Primitive(*primitive);
}

}  // namespace

ordered_json JsonMemberType::ToJson(const NrbfMemberType& type, const LibraryTable& libraries) {
  if (type.binaryType() == NrbfBinaryType::SystemClass) {
    return ordered_json{{JsonKeys::kSystemClass, type.className()}};
  }
  if (type.binaryType() == NrbfBinaryType::Class) {
    return ordered_json{{JsonKeys::kClass, type.className()},
                        {JsonKeys::kLibrary, libraries.Key(type.libraryName())}};
  }
  return Text(type);
}

NrbfMemberType JsonMemberType::FromJson(const ordered_json& json, const LibraryTable& libraries) {
  if (json.is_string()) return FromText(json.get_ref<const std::string&>());
  if (!json.is_object()) Unknown();
  if (json.size() == 1 && json.contains(JsonKeys::kSystemClass)) {
    return NrbfMemberType::SystemClass(NameIn(json, JsonKeys::kSystemClass));
  }
  if (json.size() == 2 && json.contains(JsonKeys::kClass)) {
    return NrbfMemberType::Class(NameIn(json, JsonKeys::kClass),
                                 libraries.Name(NameIn(json, JsonKeys::kLibrary)));
  }
  Unknown();
}

std::string JsonMemberType::Text(const NrbfMemberType& type) {
  std::string primitive(storage::NrbfPrimitiveTypeName(type.primitiveType()));
  switch (type.binaryType()) {
    case NrbfBinaryType::Primitive:
      return primitive;
    case NrbfBinaryType::String:
      return "String";
    case NrbfBinaryType::Object:
      return "Object";
    case NrbfBinaryType::SystemClass:
      return "SystemClass " + type.className();
    case NrbfBinaryType::Class:
      return "Class " + type.className();
    case NrbfBinaryType::ObjectArray:
      return "Object[]";
    case NrbfBinaryType::StringArray:
      return "String[]";
    case NrbfBinaryType::PrimitiveArray:
      return primitive + std::string(kArraySuffix);
  }
  return "unknown";
}

}  // namespace tools
