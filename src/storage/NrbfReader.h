#pragma once
// NrbfReader: decodes a stream in the .NET Remoting Binary Format ([MS-NRBF], the bytes .NET's
// BinaryFormatter writes) into an object graph of NrbfValue, NrbfObject and NrbfArray.
//
// Pure functions of their input: safe on any thread, nothing kept between calls.
//
// Accepted: any stream the format allows, not only the app's own: the header (root id, major
// version 1, minor 0), library records anywhere before the records that use them, classes with
// and without member types (members of untyped classes get type Object and their values carry
// their own type), ClassWithId reusing an earlier class's metadata, system and user classes of
// any name and library, strings, references (also to records that come later), every null form
// (ObjectNull, ObjectNullMultiple256, ObjectNullMultiple) in arrays and in members, typed and
// untyped primitives of every type, the compact single-dimension arrays and the general array
// record (single, jagged, rectangular, with or without lower bounds). The root may be an
// object, an array or a string. One object referred to from several places becomes one
// NrbfObject; links that close a cycle are made weak (see NrbfLink). Ill-formed UTF-8 in a
// string is replaced by U+FFFD, as .NET does.
//
// Rejected, with NrbfError naming the fault and its byte offset: truncation anywhere, unknown
// or misplaced record types (remoting method calls, a second header, values at the top level),
// bad type codes, counts and lengths that claim more than the bytes left could hold, null runs
// that overrun their array or class, ids that are 0 or defined twice, references that are not
// positive or name no record, references of the wrong kind (a non-string in a string array),
// unknown library or metadata ids, libraries without a name, records nested deeper than
// Limits::maxDepth, more member and element slots than Limits::maxSlots, and bytes after the end
// record. Nothing is read past the input, no allocation exceeds what the limits allow, and every
// loop consumes input.

#include <cstddef>
#include <cstdint>
#include <span>

#include "storage/NrbfValue.h"

namespace storage {

class NrbfReader {
 public:
  struct Limits {
    // Deepest nesting of records inside the members or elements of other records (.NET writes
    // structs that way: a KeyValuePair inside an array holds an enum, and so on).
    std::size_t maxDepth = 64;
    // Most member and element slots the objects and arrays of one stream may hold together.
    // Runs of nulls let a few bytes describe many slots; this bounds the memory they take.
    std::size_t maxSlots = std::size_t{1} << 22;
  };

  // Decodes one whole stream and returns its root value. Throws NrbfError as described above.
  static NrbfValue Read(std::span<const std::uint8_t> bytes);
  static NrbfValue Read(std::span<const std::uint8_t> bytes, const Limits& limits);
};

}  // namespace storage
