#pragma once
// NrbfWriter: encodes an object graph (NrbfValue, NrbfObject, NrbfArray) as a stream in the
// .NET Remoting Binary Format, record for record as .NET's BinaryFormatter writes the same
// graph, so that .NET reads it back and a stream BinaryFormatter wrote is written again
// byte for byte after NrbfReader read it.
//
// Pure function of its input: safe on any thread, as long as no other thread changes the
// graph while it is written.
//
// What it writes, in BinaryFormatter's order: the header (root id 1, header id -1, version
// 1.0); then the root and every object, array and string it reaches, breadth first: an object
// or array is written once, at the top level, after the records that first refer to it, and is
// referred to by id everywhere (so shared objects and cycles survive); a string is written
// where it first occurs and referred to by id afterwards; a value-type object (see NrbfObject)
// is written inside the member or element that holds it, unless that member or element is of
// type Object (.NET boxes it then and writes it like any object). The first object of a class
// carries the class's full metadata with member types; later objects of a class with the same
// members refer to it (ClassWithId). Each library is written once, before the first record
// that needs it. Runs of null elements become one ObjectNull, ObjectNullMultiple256 or
// ObjectNullMultiple record. Single-dimension arrays of primitives, strings and objects use
// their compact records, other arrays the general one. Ids are numbered as BinaryFormatter
// numbers them. Finally MessageEnd.
//
// Failure: NrbfError for a graph the format cannot carry: a root that is not an object,
// array or string; a value that does not fit its member's or array's declared type (null or a
// string in a primitive member, a number in a string member, ...); a Class member type without
// a library; an array whose shape does not match its elements; value-type objects nested so
// deep that records would nest deeper than kMaxDepth; an expired weak link; strings that are
// not UTF-8 and primitives .NET cannot hold (see NrbfByteWriter).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "storage/NrbfValue.h"

namespace storage {

class NrbfWriter {
 public:
  // Deepest nesting of records (value-type objects in place, and their members), the same
  // as NrbfReader's default limit, so that whatever is written can be read back.
  static constexpr std::size_t kMaxDepth = 64;

  static std::vector<std::uint8_t> Write(const NrbfValue& root);
};

}  // namespace storage
