#pragma once
// NrbfMemberType: the declared type of a class member or of an array's elements, as the stream
// carries it (a BinaryTypeEnumeration code plus its extra information). A plain value type;
// build one with the named factories.
//
//   Primitive(t)         raw value of primitive type t (never null)
//   String()             string or null
//   Object()             anything; primitives then travel with their own type code
//   SystemClass(name)    an object of a class of the .NET base library, or null
//   Class(name, lib)     an object of class `name` from library `lib`, or null
//   ObjectArray(), StringArray(), PrimitiveArray(t)   an array (object[], string[], t[]) or null
//
// Like Object, the two class types may also hold a primitive or a string, which then travel
// with their own type code (.NET writes a Nullable<int> member or a string held by an
// interface-typed member that way).
//
// For Class and SystemClass the name is the full .NET type name, for example
// "System.Collections.Generic.List`1[[VideoData, NrbfPeer, Version=0.0.0.0, ...]]" or
// "PlaylistData[]" (array types are written as classes too).

#include <string>

#include "storage/NrbfBinaryType.h"
#include "storage/NrbfPrimitiveType.h"

namespace storage {

class NrbfMemberType {
 public:
  NrbfMemberType() = default;  // Object

  static NrbfMemberType Primitive(NrbfPrimitiveType type);
  static NrbfMemberType String();
  static NrbfMemberType Object();
  static NrbfMemberType SystemClass(std::string className);
  static NrbfMemberType Class(std::string className, std::string libraryName);
  static NrbfMemberType ObjectArray();
  static NrbfMemberType StringArray();
  static NrbfMemberType PrimitiveArray(NrbfPrimitiveType type);

  NrbfBinaryType binaryType() const { return binaryType_; }
  // The primitive type of Primitive and PrimitiveArray; None otherwise.
  NrbfPrimitiveType primitiveType() const { return primitiveType_; }
  // The class name of SystemClass and Class; empty otherwise.
  const std::string& className() const { return className_; }
  // The library of Class; empty otherwise.
  const std::string& libraryName() const { return libraryName_; }

  // Short text for messages, for example "Class PlaylistData[] (NrbfPeer, ...)".
  std::string Describe() const;

  friend bool operator==(const NrbfMemberType&, const NrbfMemberType&) = default;

 private:
  NrbfBinaryType binaryType_ = NrbfBinaryType::Object;
  NrbfPrimitiveType primitiveType_ = NrbfPrimitiveType::None;
  std::string className_;
  std::string libraryName_;
};

}  // namespace storage
