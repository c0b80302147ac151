#pragma once
// RecordDump: a stream's records, one line each, for a person reading the bytes:
//
//        0 SerializedStreamHeader root=1
//       17 BinaryLibrary id=2 "Pusulam, Version=1.0.0.0, Culture=neutral, ..."
//       91 ClassWithMembersAndTypes id=1 GameData library="Pusulam" members=(...)
//      228   BinaryObjectString id=3 "öğrenci@örnek.com.tr"
//      ...
//
// Each line is the record's byte offset, an indent of two spaces per level it is nested in a
// member or element, its record type and what it carries: ids, the id it refers to, class and
// member names (with their types where the record has them), an array's element type and
// length or lengths, a null run's length, a string (cut after 80 bytes) or a typed value. The
// values of typed primitive members and of primitive arrays are not records and not listed.
//
// Built on NrbfReader's record events, so it lists exactly what the reader reads.
// Pure function of the bytes; any thread.
// Failure: storage::NrbfError for a stream the reader refuses, after the lines of the records
// read before the fault.

#include <cstdint>
#include <ostream>
#include <span>

namespace tools {

class RecordDump {
 public:
  static void Write(std::span<const std::uint8_t> bytes, std::ostream& out);
};

}  // namespace tools
