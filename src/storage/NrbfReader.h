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
//
// Record events: a caller that wants the stream record by record (the record lister of
// tools/pusulam-records) passes a RecordObserver; the reader calls it once per record, in stream
// order, as soon as the record's own fields are read and before the records nested in it. The
// observer only watches: reading, its result and its errors are the same with or without one.
// A stream that fails has had its records up to the fault reported.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "storage/NrbfRecordType.h"
#include "storage/NrbfValue.h"

namespace storage {

class NrbfArray;
class NrbfClass;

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

  // One record as read. The pointers are valid during the call only.
  struct RecordEvent {
    NrbfRecordType type = NrbfRecordType::SerializedStreamHeader;
    std::size_t offset = 0;  // of the record's type byte
    std::size_t depth = 0;   // 0 at the top level, one more per member or element it fills
    // The record's own object id (class, string and array records; negative for structs
    // written in place) or library id (BinaryLibrary); 0 for records without one.
    std::int32_t id = 0;
    // The id the record names: a MemberReference's target, the class record whose metadata a
    // ClassWithId reuses, the header's root; 0 otherwise.
    std::int32_t target = 0;
    // Elements of an array record, nulls of a null record; 0 otherwise.
    std::uint64_t count = 0;
    const NrbfClass* objectClass = nullptr;  // class records
    const NrbfArray* array = nullptr;        // array records: element type and shape, no elements
    const NrbfValue* value = nullptr;        // BinaryObjectString, MemberPrimitiveTyped
    std::string_view libraryName;            // BinaryLibrary
  };
  using RecordObserver = std::function<void(const RecordEvent&)>;

  // Decodes one whole stream and returns its root value. Throws NrbfError as described above.
  static NrbfValue Read(std::span<const std::uint8_t> bytes);
  static NrbfValue Read(std::span<const std::uint8_t> bytes, const Limits& limits);
  // The same, reporting each record to `observer` (which may be empty).
  static NrbfValue Read(std::span<const std::uint8_t> bytes, const Limits& limits,
                        const RecordObserver& observer);
};

}  // namespace storage
