/*
 * Turns the reader's record events into text, one line per event. Write hands NrbfReader a
 * callback that prints the offset, indent and type name, then appends what Details finds for that
 * type; Details passes class records to ClassText and arrays to ArrayText. Lines go out as events
 * arrive and none are held back, so a stream that fails midway has already printed its earlier
 * records.
 */
#include "RecordDump.h"

#include <iomanip>
#include <string>

#include "JsonMemberType.h"
#include "JsonPrimitive.h"
#include "storage/NrbfArray.h"
#include "storage/NrbfClass.h"
#include "storage/NrbfReader.h"
#include "storage/Utf8.h"

namespace tools {
namespace {

using storage::NrbfReader;
using storage::NrbfRecordType;

constexpr std::size_t kShownStringBytes = 80;

std::string_view RecordTypeName(NrbfRecordType type) {
  switch (type) {
    case NrbfRecordType::SerializedStreamHeader:
      return "SerializedStreamHeader";
    case NrbfRecordType::ClassWithId:
      return "ClassWithId";
    case NrbfRecordType::SystemClassWithMembers:
      return "SystemClassWithMembers";
    case NrbfRecordType::ClassWithMembers:
      return "ClassWithMembers";
    case NrbfRecordType::SystemClassWithMembersAndTypes:
      return "SystemClassWithMembersAndTypes";
    case NrbfRecordType::ClassWithMembersAndTypes:
      return "ClassWithMembersAndTypes";
    case NrbfRecordType::BinaryObjectString:
      return "BinaryObjectString";
    case NrbfRecordType::BinaryArray:
      return "BinaryArray";
    case NrbfRecordType::MemberPrimitiveTyped:
      return "MemberPrimitiveTyped";
    case NrbfRecordType::MemberReference:
      return "MemberReference";
    case NrbfRecordType::ObjectNull:
      return "ObjectNull";
    case NrbfRecordType::MessageEnd:
      return "MessageEnd";
    case NrbfRecordType::BinaryLibrary:
      return "BinaryLibrary";
    case NrbfRecordType::ObjectNullMultiple256:
      return "ObjectNullMultiple256";
    case NrbfRecordType::ObjectNullMultiple:
      return "ObjectNullMultiple";
    case NrbfRecordType::ArraySinglePrimitive:
      return "ArraySinglePrimitive";
    case NrbfRecordType::ArraySingleObject:
      return "ArraySingleObject";
    case NrbfRecordType::ArraySingleString:
      return "ArraySingleString";
    case NrbfRecordType::MethodCall:
      return "MethodCall";
    case NrbfRecordType::MethodReturn:
      return "MethodReturn";
  }
  // Reached by a value that matches no enumerator; the switch has no default, so a compiler can
  // warn when an enumerator lacks a case.
  return "unknown";
}

std::string Quoted(std::string_view text) {
  // Dumping as a JSON string escapes quotes and control characters, so a line break in the text
  // can't split the output line. By default dump throws on invalid UTF-8, so callers must not pass
  // half a character.
  return nlohmann::ordered_json(std::string(text)).dump();
}

// A string's text, cut on a character boundary after kShownStringBytes.
std::string Shown(const std::string& text) {
  if (text.size() <= kShownStringBytes) return Quoted(text);
  std::size_t cut = kShownStringBytes;
  // text[cut] is the first byte left out. While it has the form 10xxxxxx it continues a character,
  // so the cut steps back to that character's start: after 79 ASCII letters, a two-byte letter has
  // its second byte at 80, and the cut moves to 79.
  while (cut > 0 && (static_cast<std::uint8_t>(text[cut]) & 0xC0) == 0x80)
    --cut;
  return Quoted(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string ClassText(const NrbfReader::RecordEvent& event) {
  const storage::NrbfClass& objectClass = *event.objectClass;
  std::string text = " " + objectClass.name();
  // This record reuses the layout of an earlier class record, whose id is in target, so members
  // aren't listed again.
  if (event.type == NrbfRecordType::ClassWithId)
    return " metadata=" + std::to_string(event.target) + text;
  if (!objectClass.isSystemClass()) {
    const std::string& library = objectClass.libraryName();
    text += " library=" + Quoted(library.substr(0, library.find(',')));
  }
  // Only these two record types carry member types; for the others the names stand alone.
  bool typed = event.type == NrbfRecordType::SystemClassWithMembersAndTypes ||
               event.type == NrbfRecordType::ClassWithMembersAndTypes;
  text += " members=(";
  for (std::size_t i = 0; i < objectClass.memberCount(); ++i) {
    if (i > 0) text += ", ";
    text += objectClass.memberName(i);
    if (typed) text += ": " + JsonMemberType::Text(objectClass.memberType(i));
  }
  return text + ")";
}

std::string ArrayText(const NrbfReader::RecordEvent& event) {
  const storage::NrbfArray& array = *event.array;
  std::string text = " ";
  if (event.type == NrbfRecordType::BinaryArray) {
    text += std::string(storage::NrbfArrayTypeName(array.arrayType())) + " ";
  }
  text += JsonMemberType::Text(array.elementType());
  auto list = [](const std::vector<std::int32_t>& numbers) {
    std::string joined;
    for (std::size_t i = 0; i < numbers.size(); ++i)
      joined += (i > 0 ? "," : "") + std::to_string(numbers[i]);
    return joined;
  };
  // Without a lengths list the single length comes from the event's count: "length=4" against
  // "lengths=1,2".
  if (array.lengths().empty()) {
    text += " length=" + std::to_string(event.count);
  } else {
    text += " lengths=" + list(array.lengths());
  }
  if (!array.lowerBounds().empty()) text += " lowerBounds=" + list(array.lowerBounds());
  return text;
}

std::string Details(const NrbfReader::RecordEvent& event) {
  std::string text;
  // Id 0 counts as no id and prints nothing. Cases below that return without text drop the id as
  // well.
  if (event.id != 0) text += " id=" + std::to_string(event.id);
  switch (event.type) {
    case NrbfRecordType::SerializedStreamHeader:
      return " root=" + std::to_string(event.target);
    case NrbfRecordType::BinaryLibrary:
      return text + " " + Quoted(event.libraryName);
    case NrbfRecordType::ClassWithId:
    case NrbfRecordType::SystemClassWithMembers:
    case NrbfRecordType::ClassWithMembers:
    case NrbfRecordType::SystemClassWithMembersAndTypes:
    case NrbfRecordType::ClassWithMembersAndTypes:
      return text + ClassText(event);
    case NrbfRecordType::BinaryObjectString:
      return text + " " + Shown(event.value->AsString());
    case NrbfRecordType::BinaryArray:
    case NrbfRecordType::ArraySinglePrimitive:
    case NrbfRecordType::ArraySingleObject:
    case NrbfRecordType::ArraySingleString:
      return text + ArrayText(event);
    case NrbfRecordType::MemberPrimitiveTyped:
      return " " + std::string(storage::NrbfPrimitiveTypeName(event.value->primitiveType())) + " " +
             JsonPrimitive::ToJson(*event.value).dump();
    case NrbfRecordType::MemberReference:
      return " ref=" + std::to_string(event.target);
    case NrbfRecordType::ObjectNullMultiple256:
    case NrbfRecordType::ObjectNullMultiple:
      return " count=" + std::to_string(event.count);
    default:
      return text;
  }
}

}  // namespace

void RecordDump::Write(std::span<const std::uint8_t> bytes, std::ostream& out) {
  NrbfReader::Read(bytes, NrbfReader::Limits(), [&out](const NrbfReader::RecordEvent& event) {
    // setw holds for the next output alone, so it is set on each line. Offset 228 at depth 1 gives
    // five spaces, 228, the separating space and two spaces of indent.
    out << std::setw(8) << event.offset << ' ' << std::string(2 * event.depth, ' ')
        << RecordTypeName(event.type) << Details(event) << '\n';
  });
}

}  // namespace tools
