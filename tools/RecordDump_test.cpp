/*
 * Compares the dump's text with streams spelled out by hand. Boxes builds a stream and its
 * expected listing side by side: Next notes a line at the current offset, then the chained calls
 * append that record's bytes. One test wants the full listing, another cuts the same bytes short,
 * and the last spells its own stream for array shapes and long strings.
 */
#include "RecordDump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "storage/NrbfBinaryType.h"
#include "storage/NrbfError.h"
#include "storage/NrbfPrimitiveType.h"
#include "storage/NrbfTestStream.h"

namespace tools {
namespace {

using storage::NrbfRecordType;
using storage::NrbfTestStream;
using BT = storage::NrbfBinaryType;
using PT = storage::NrbfPrimitiveType;

std::uint8_t Code(BT type) {
  return static_cast<std::uint8_t>(type);
}
std::uint8_t Code(PT type) {
  return static_cast<std::uint8_t>(type);
}

// A stream spelled record by record, with the line RecordDump must give each record.
class Listing {
 public:
  // Notes the line for the record about to be appended at the stream's current end.
  NrbfTestStream& Next(const std::string& line) {
    char offset[16];
    // The size before appending is the record's offset, so Next must come before the record's
    // bytes. Eight columns and a space match the dump's own layout.
    std::snprintf(offset, sizeof offset, "%8zu ", stream_.size());
    lines_ += offset + line + "\n";
    return stream_;
  }
  const std::vector<std::uint8_t>& bytes() const { return stream_.bytes(); }
  const std::string& lines() const { return lines_; }

 private:
  NrbfTestStream stream_;
  std::string lines_;
};

// Box {count: Int32, label: String, items: Object, next: Box}, an object[] holding a typed
// value, a null run and a second Box that reuses the first one's class record.
Listing Boxes() {
  Listing s;
  s.Next("SerializedStreamHeader root=1").Header(1);
  s.Next("BinaryLibrary id=2 \"Lib, Version=1.0\"").Library(2, "Lib, Version=1.0");
  // After the four names come their type codes, then the extra data two of them need: Int32 for
  // count, and class name and library id for next. The second Int32(2) is Box's own library. The
  // final 7 is count's value, which is no record and gets no line.
  s.Next(
       "ClassWithMembersAndTypes id=1 Box library=\"Lib\" "
       "members=(count: Int32, label: String, items: Object, next: Class Box)")
      .Record(NrbfRecordType::ClassWithMembersAndTypes)
      .Int32(1)
      .String("Box")
      .Int32(4)
      .String("count")
      .String("label")
      .String("items")
      .String("next")
      .Bytes({Code(BT::Primitive), Code(BT::String), Code(BT::Object), Code(BT::Class)})
      .Byte(Code(PT::Int32))
      .String("Box")
      .Int32(2)
      .Int32(2)
      .Int32(7);
  s.Next("  BinaryObjectString id=3 \"ş\"").Text(3, "ş");
  // Points forward to the array, which follows at top level once Box's members are done.
  s.Next("  MemberReference ref=4").Reference(4);
  s.Next("  ObjectNull").Null();
  s.Next("ArraySingleObject id=4 Object length=4")
      .Record(NrbfRecordType::ArraySingleObject)
      .Int32(4)
      .Int32(4);
  s.Next("  MemberPrimitiveTyped Int32 5")
      .Record(NrbfRecordType::MemberPrimitiveTyped)
      .Byte(Code(PT::Int32))
      .Int32(5);
  // The run fills two slots, so with the typed value and the Box below it the four elements are
  // complete.
  s.Next("  ObjectNullMultiple256 count=2").Record(NrbfRecordType::ObjectNullMultiple256).Byte(2);
  s.Next("  ClassWithId id=5 metadata=1 Box")
      .Record(NrbfRecordType::ClassWithId)
      .Int32(5)
      .Int32(1)
      .Int32(8);
  s.Next("    MemberReference ref=3").Reference(3);
  s.Next("    ObjectNull").Null();
  s.Next("    MemberReference ref=1").Reference(1);
  s.Next("MessageEnd").End();
  return s;
}

TEST(RecordDump, ListsEachRecordWithItsOffsetNestingAndContents) {
  Listing boxes = Boxes();
  std::ostringstream out;
  RecordDump::Write(boxes.bytes(), out);
  EXPECT_EQ(out.str(), boxes.lines());
}

TEST(RecordDump, ListsTheRecordsBeforeAFaultThenThrows) {
  Listing boxes = Boxes();
  // The typed value's record starts at offset 119, so 120 bytes leave it one byte and the read
  // fails there.
  std::vector<std::uint8_t> cut(boxes.bytes().begin(), boxes.bytes().begin() + 120);
  std::ostringstream out;
  EXPECT_THROW(RecordDump::Write(cut, out), storage::NrbfError);
  std::string lines = out.str();
  // An empty string leads every text, so without this check the comparison below would pass on no
  // output.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(boxes.lines().rfind(lines, 0), 0u) << lines;  // a leading part of the full listing
}

TEST(RecordDump, ShowsArrayShapesAndCutsLongStrings) {
  NrbfTestStream s;
  s.Header(1).Record(NrbfRecordType::BinaryArray).Int32(1).Byte(5).Int32(2);  // RectangularOffset
  // Lengths 1 and 2 make two elements, here the long string and a null.
  s.Int32(1).Int32(2).Int32(-1).Int32(3).Byte(Code(BT::String));
  s.Text(2, std::string(70, 'a') + "çççççççç").Null().End();
  std::ostringstream out;
  RecordDump::Write(s.bytes(), out);
  EXPECT_NE(out.str().find("BinaryArray id=1 RectangularOffset String lengths=1,2 "
                           "lowerBounds=-1,3\n"),
            std::string::npos)
      << out.str();
  // 80 bytes are 70 letters and 5 two-byte letters.
  EXPECT_NE(out.str().find("BinaryObjectString id=2 \"" + std::string(70, 'a') +
                           "ççççç\"... (86 bytes)\n"),
            std::string::npos)
      << out.str();
}

}  // namespace
}  // namespace tools
