#pragma once
// JsonKeys: the keys of pusulam-records' JSON form of a stored graph, spelled once for the
// writer (GraphToJson) and the reader (JsonToGraph). GraphToJson.h describes the form.
//
// The keys of a graph node start with "$", so that they cannot be taken for member names;
// a member whose own name starts with "$" is written with one more "$" in front.

namespace tools {

struct JsonKeys {
  // The document.
  static constexpr const char* kRoot = "root";
  static constexpr const char* kObjects = "objects";
  static constexpr const char* kClasses = "classes";
  static constexpr const char* kLibraries = "libraries";
  // A class of the class table.
  static constexpr const char* kName = "name";
  static constexpr const char* kLibrary = "library";
  static constexpr const char* kMembers = "members";
  // A member type that names a class.
  static constexpr const char* kClass = "class";
  static constexpr const char* kSystemClass = "systemClass";
  // Graph nodes.
  static constexpr const char* kId = "$id";
  static constexpr const char* kRef = "$ref";
  static constexpr const char* kString = "$string";
  static constexpr const char* kObjectClass = "$class";
  static constexpr const char* kStruct = "$struct";
  static constexpr const char* kValues = "$values";
  static constexpr const char* kArray = "$array";
  static constexpr const char* kShape = "$shape";
  static constexpr const char* kLengths = "$lengths";
  static constexpr const char* kLowerBounds = "$lowerBounds";
  static constexpr const char* kItems = "$items";
  static constexpr char kEscape = '$';
};

}  // namespace tools
