/*
 * Builds each kind of member type from a default-constructed one and words it for messages. A
 * factory sets only the fields its kind uses and leaves the others at their defaults. That matters
 * because the defaulted operator== compares all the fields, including those a kind does not use.
 */
#include "storage/NrbfMemberType.h"

#include <utility>

namespace storage {

NrbfMemberType NrbfMemberType::Primitive(NrbfPrimitiveType type) {
  NrbfMemberType result;
  result.binaryType_ = NrbfBinaryType::Primitive;
  result.primitiveType_ = type;
  return result;
}

NrbfMemberType NrbfMemberType::String() {
  NrbfMemberType result;
  result.binaryType_ = NrbfBinaryType::String;
  return result;
}

NrbfMemberType NrbfMemberType::Object() {
  // The default is already this kind, with primitive type None and empty names.
  return NrbfMemberType();
}

NrbfMemberType NrbfMemberType::SystemClass(std::string className) {
  NrbfMemberType result;
  result.binaryType_ = NrbfBinaryType::SystemClass;
  result.className_ = std::move(className);
  return result;
}

NrbfMemberType NrbfMemberType::Class(std::string className, std::string libraryName) {
  NrbfMemberType result;
  result.binaryType_ = NrbfBinaryType::Class;
  result.className_ = std::move(className);
  result.libraryName_ = std::move(libraryName);
  return result;
}

NrbfMemberType NrbfMemberType::ObjectArray() {
  NrbfMemberType result;
  result.binaryType_ = NrbfBinaryType::ObjectArray;
  return result;
}

NrbfMemberType NrbfMemberType::StringArray() {
  NrbfMemberType result;
  result.binaryType_ = NrbfBinaryType::StringArray;
  return result;
}

NrbfMemberType NrbfMemberType::PrimitiveArray(NrbfPrimitiveType type) {
  NrbfMemberType result;
  result.binaryType_ = NrbfBinaryType::PrimitiveArray;
  // Shares its field with Primitive, so only binaryType_ tells t from t[].
  result.primitiveType_ = type;
  return result;
}

std::string NrbfMemberType::Describe() const {
  std::string text(NrbfBinaryTypeName(binaryType_));
  switch (binaryType_) {
    case NrbfBinaryType::Primitive:
    case NrbfBinaryType::PrimitiveArray:
      text += " ";
      text += NrbfPrimitiveTypeName(primitiveType_);
      break;
    case NrbfBinaryType::SystemClass:
      text += " " + className_;
      break;
    case NrbfBinaryType::Class:
      text += " " + className_ + " (" + libraryName_ + ")";
      break;
    // The remaining kinds carry no extra information, so the kind's name is the whole text.
    default:
      break;
  }
  return text;
}

}  // namespace storage
