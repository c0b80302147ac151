/*
 * Decodes a .NET binary-serialized stream into a graph of linked values. Records are read in one
 * forward pass, where class and array records recurse through ReadRecord for the records nested in
 * them. Objects, arrays and strings are registered by id as they appear, while references are
 * queued as fixups because they may name a record further on. After the end record the references
 * are checked, then linked, and last the links that close a cycle are made weak. That order
 * matters: linking relies on the check, and cycle breaking needs the links in place.
 */
#include "storage/NrbfReader.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "storage/NrbfArray.h"
#include "storage/NrbfByteReader.h"
#include "storage/NrbfObject.h"
#include "storage/NrbfRecordType.h"

namespace storage {
namespace {

constexpr std::int32_t kMaxRank = 32;  // .NET's limit on array dimensions
// Ceiling for the element product of a multidimensional array, low enough that 64-bit arithmetic
// on it has room to spare.
constexpr std::uint64_t kCountCap = std::uint64_t{1} << 40;

// What a member or element must hold, from its declared type.
enum class Expect { Any, String, Array };

// Only the kind of value is demanded. A class-typed member is not held to its class name, and the
// three array types all ask for just some array.
Expect ExpectFor(const NrbfMemberType& type) {
  switch (type.binaryType()) {
    case NrbfBinaryType::String:
      return Expect::String;
    case NrbfBinaryType::ObjectArray:
    case NrbfBinaryType::StringArray:
    case NrbfBinaryType::PrimitiveArray:
      return Expect::Array;
    default:
      return Expect::Any;
  }
}

// Null does not come through here: null records fill slots by another branch, and references
// resolve to registered objects, arrays or strings. A String expectation therefore still leaves
// room for a null member.
bool Satisfies(const NrbfValue& value, Expect expect) {
  switch (expect) {
    case Expect::Any:
      return true;
    case Expect::String:
      return value.kind() == NrbfValueKind::String;
    case Expect::Array:
      return value.kind() == NrbfValueKind::Array;
  }
  return false;
}

const char* ExpectName(Expect expect) {
  return expect == Expect::String ? "a string" : expect == Expect::Array ? "an array" : "a value";
}

// One record read where a member value or an array element belongs.
struct Item {
  // Tells which field below holds the result: value for Value, reference for Reference, nulls for
  // Nulls. End carries nothing but the offset and arises only at the top level.
  enum class Kind { Value, Reference, Nulls, End };
  Kind kind = Kind::Value;
  NrbfValue value;
  std::int32_t reference = 0;
  std::size_t nulls = 0;
  std::size_t offset = 0;
};

// A member or element whose value is a reference, filled in once every record is read.
struct Fixup {
  std::shared_ptr<NrbfObject> object;  // the member's object, or
  std::shared_ptr<NrbfArray> array;    // the element's array
  // An index rather than a pointer to the slot, since an array's element vector may reallocate
  // while later elements are appended.
  std::size_t index = 0;
  std::int32_t id = 0;
  Expect expect = Expect::Any;
  // Position of the reference record, kept because a bad reference is only found after the whole
  // stream has been read.
  std::size_t offset = 0;
};

// Class metadata an object record defined, for later ClassWithId records.
struct Metadata {
  std::shared_ptr<const NrbfClass> objectClass;
  // Decides how instances are laid out in the stream. When true, primitive members are bare values
  // without a record byte; when false, each member is a record of its own.
  bool typed = false;
};

// State for a single parse. Nothing is reset between runs, so each stream needs a new parser.
class StreamParser {
 public:
  StreamParser(std::span<const std::uint8_t> bytes, const NrbfReader::Limits& limits,
               const NrbfReader::RecordObserver& observer)
      : in_(bytes), limits_(limits), observer_(observer) {
    // Stored records average a few dozen bytes; sizing the tables once from the input saves
    // their rehashing as they grow (and stays within what the input could describe).
    std::size_t expected = bytes.size() / 24;
    records_.reserve(expected);
    recordOrder_.reserve(expected);
  }

  NrbfValue Parse();

 private:
  void ReadHeader();
  Item ReadRecord(std::size_t depth, bool topLevel);
  void ReadLibrary(std::size_t recordOffset, std::size_t depth);
  NrbfValue ReadClass(NrbfRecordType type, std::size_t depth);
  Metadata ReadMetadata(NrbfRecordType type, std::int32_t& id, std::int32_t& metadataId);
  NrbfMemberType ReadMemberType(NrbfBinaryType binaryType);
  NrbfBinaryType ReadBinaryType();
  NrbfPrimitiveType ReadPrimitiveType();
  void ReadMembers(const std::shared_ptr<NrbfObject>& object, bool typed, std::size_t depth);
  NrbfValue ReadStringRecord(std::size_t depth);
  NrbfValue ReadArray(NrbfRecordType type, std::size_t depth);
  void ReadElements(const std::shared_ptr<NrbfArray>& array, std::uint64_t count,
                    std::size_t depth);
  std::int32_t ReadObjectId(const char* what);
  std::int32_t ReadCount(const char* what);
  const std::string& LibraryName(std::int32_t id, std::size_t offset) const;
  void Register(std::int32_t id, const NrbfValue& value, std::size_t offset);
  void ChargeSlots(std::uint64_t count, std::size_t offset);
  void CheckReferences() const;
  void ResolveReferences();
  void BreakCycles();
  void Report(const NrbfReader::RecordEvent& event) const {
    if (observer_) observer_(event);
  }

  NrbfByteReader in_;
  NrbfReader::Limits limits_;
  // Held by reference, so the observer must outlive the parser; Read ensures this by using the
  // parser only within one expression.
  const NrbfReader::RecordObserver& observer_;
  std::int32_t rootId_ = 0;
  // Slots charged so far, at most limits_.maxSlots.
  std::size_t slots_ = 0;
  std::unordered_map<std::int32_t, std::string> libraries_;
  // Keyed by the object id of the class record. ClassWithId records are entered too, so a later
  // record may refer to any earlier instance of the class.
  std::unordered_map<std::int32_t, Metadata> metadata_;
  std::unordered_map<std::int32_t, NrbfValue> records_;
  // The same values as records_, in the order they were registered. It gives BreakCycles a
  // repeatable order, which the hash map would not.
  std::vector<NrbfValue> recordOrder_;
  std::vector<Fixup> fixups_;
};

NrbfValue StreamParser::Parse() {
  ReadHeader();
  // The values returned at this level can be dropped, because Register has already stored them by
  // id. Only the end record leaves the loop normally.
  while (true) {
    Item item = ReadRecord(0, true);
    if (item.kind == Item::Kind::End) break;
  }
  if (in_.remaining() > 0) {
    in_.Fail(std::to_string(in_.remaining()) + " bytes follow the end record");
  }
  auto root = records_.find(rootId_);
  if (root == records_.end()) {
    // Offset 1 is where the root id stands, just after the header's record byte.
    NrbfByteReader::FailAt(1, "the root id " + std::to_string(rootId_) + " names no record");
  }
  // Every check comes before the first link is made: a failure must not leave a cycle behind.
  CheckReferences();
  // From here until BreakCycles returns, objects may own each other in a ring, which shared
  // ownership alone would never free.
  ResolveReferences();
  BreakCycles();
  return root->second;
}

void StreamParser::ReadHeader() {
  if (in_.remaining() == 0) in_.Fail("empty stream");
  if (in_.ReadByte() != static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
    NrbfByteReader::FailAt(0, "stream does not start with a header record");
  }
  rootId_ = in_.ReadInt32();
  in_.ReadInt32();  // header id: names remoting headers, which a stored graph does not have
  std::size_t versionOffset = in_.offset();
  std::int32_t major = in_.ReadInt32();
  std::int32_t minor = in_.ReadInt32();
  if (major != 1 || minor != 0) {
    NrbfByteReader::FailAt(versionOffset, "format version " + std::to_string(major) + "." +
                                              std::to_string(minor) + " is not 1.0");
  }
  if (rootId_ == 0) NrbfByteReader::FailAt(1, "the root id is 0");
  Report({.type = NrbfRecordType::SerializedStreamHeader, .target = rootId_});
}

// Reads one record for a member, an element or the top level. Classes, strings and arrays may
// stand in either place; the end record is accepted only at the top level, and references, nulls
// and typed primitives only below it. Library records in front are absorbed here, so callers never
// receive one.
Item StreamParser::ReadRecord(std::size_t depth, bool topLevel) {
  // Each nested member or element record adds one to the depth, so this bounds the recursion
  // through ReadClass, ReadArray and back. A depth equal to the limit still passes.
  if (depth > limits_.maxDepth) {
    in_.Fail("records nest deeper than " + std::to_string(limits_.maxDepth));
  }
  Item item;
  auto type = NrbfRecordType::BinaryLibrary;
  while (type == NrbfRecordType::BinaryLibrary) {
    // Taken again on every turn, so that it ends up at the record returned and not at a library
    // record before it.
    item.offset = in_.offset();
    type = static_cast<NrbfRecordType>(in_.ReadByte());
    if (type == NrbfRecordType::BinaryLibrary) ReadLibrary(item.offset, depth);
  }
  switch (type) {
    case NrbfRecordType::ClassWithId:
    case NrbfRecordType::SystemClassWithMembers:
    case NrbfRecordType::ClassWithMembers:
    case NrbfRecordType::SystemClassWithMembersAndTypes:
    case NrbfRecordType::ClassWithMembersAndTypes:
      item.value = ReadClass(type, depth);
      return item;
    case NrbfRecordType::BinaryObjectString:
      item.value = ReadStringRecord(depth);
      return item;
    case NrbfRecordType::BinaryArray:
    case NrbfRecordType::ArraySinglePrimitive:
    case NrbfRecordType::ArraySingleObject:
    case NrbfRecordType::ArraySingleString:
      item.value = ReadArray(type, depth);
      return item;
    default:
      break;
  }
  if (topLevel) {
    if (type == NrbfRecordType::MessageEnd) {
      item.kind = Item::Kind::End;
      Report({.type = type, .offset = item.offset});
      return item;
    }
    NrbfByteReader::FailAt(item.offset, "record type " + std::to_string(static_cast<int>(type)) +
                                            " cannot stand at the top level");
  }
  switch (type) {
    case NrbfRecordType::MemberPrimitiveTyped:
      item.value = in_.ReadPrimitive(ReadPrimitiveType());
      Report({.type = type, .offset = item.offset, .depth = depth, .value = &item.value});
      return item;
    case NrbfRecordType::MemberReference: {
      item.kind = Item::Kind::Reference;
      item.reference = in_.ReadInt32();
      // Negative ids belong to structs written in place, which have no identity that another slot
      // could link to.
      if (item.reference <= 0) {
        NrbfByteReader::FailAt(item.offset, "reference to id " + std::to_string(item.reference) +
                                                ", which is not positive");
      }
      Report({.type = type, .offset = item.offset, .depth = depth, .target = item.reference});
      return item;
    }
    case NrbfRecordType::ObjectNull:
      item.kind = Item::Kind::Nulls;
      item.nulls = 1;
      Report({.type = type, .offset = item.offset, .depth = depth, .count = item.nulls});
      return item;
    case NrbfRecordType::ObjectNullMultiple256:
      item.kind = Item::Kind::Nulls;
      // A run of 0 is accepted here: it fills no slot, and the caller's loop goes on to the next
      // record.
      item.nulls = in_.ReadByte();
      Report({.type = type, .offset = item.offset, .depth = depth, .count = item.nulls});
      return item;
    case NrbfRecordType::ObjectNullMultiple: {
      item.kind = Item::Kind::Nulls;
      std::int32_t count = in_.ReadInt32();
      // Checked before the cast below, which would turn a negative count into a huge unsigned one.
      if (count <= 0) NrbfByteReader::FailAt(item.offset, "null run of " + std::to_string(count));
      item.nulls = static_cast<std::size_t>(count);
      Report({.type = type, .offset = item.offset, .depth = depth, .count = item.nulls});
      return item;
    }
    case NrbfRecordType::MethodCall:
    case NrbfRecordType::MethodReturn:
      NrbfByteReader::FailAt(item.offset, "remoting method records have no place in a graph");
    default:
      NrbfByteReader::FailAt(item.offset, "record type " + std::to_string(static_cast<int>(type)) +
                                              " cannot hold a value");
  }
}

void StreamParser::ReadLibrary(std::size_t recordOffset, std::size_t depth) {
  std::int32_t id = in_.ReadInt32();
  if (id <= 0) {
    NrbfByteReader::FailAt(recordOffset, "library id " + std::to_string(id) + " is not positive");
  }
  std::string name = in_.ReadString();
  // An empty name would make the library's classes indistinguishable from system classes.
  if (name.empty()) NrbfByteReader::FailAt(recordOffset, "library name is empty");
  // The name is moved into the table, so the event below takes it from there.
  auto [library, added] = libraries_.emplace(id, std::move(name));
  if (!added) {
    NrbfByteReader::FailAt(recordOffset, "library id " + std::to_string(id) + " is defined twice");
  }
  Report({.type = NrbfRecordType::BinaryLibrary,
          .offset = recordOffset,
          .depth = depth,
          .id = id,
          .libraryName = library->second});
}

// The reference stays valid while more libraries are read, since the table never erases entries
// and unordered_map does not move its elements. The offset is that of the id field, so an error
// points at the id itself.
const std::string& StreamParser::LibraryName(std::int32_t id, std::size_t offset) const {
  auto library = libraries_.find(id);
  if (library == libraries_.end()) {
    NrbfByteReader::FailAt(offset, "library id " + std::to_string(id) + " names no library record");
  }
  return library->second;
}

// Only 0 is refused. Negative ids pass, because ReadClass uses the sign to recognise structs.
std::int32_t StreamParser::ReadObjectId(const char* what) {
  std::size_t offset = in_.offset();
  std::int32_t id = in_.ReadInt32();
  if (id == 0) NrbfByteReader::FailAt(offset, std::string(what) + " has object id 0");
  return id;
}

// Guarantees a count that callers can cast to an unsigned type without changing it; -1 would
// otherwise become 18446744073709551615.
std::int32_t StreamParser::ReadCount(const char* what) {
  std::size_t offset = in_.offset();
  std::int32_t count = in_.ReadInt32();
  if (count < 0) {
    NrbfByteReader::FailAt(offset,
                           std::string(what) + " " + std::to_string(count) + " is negative");
  }
  return count;
}

// A repeated id fails before the second table is touched, so both tables describe the same
// records.
void StreamParser::Register(std::int32_t id, const NrbfValue& value, std::size_t offset) {
  if (!records_.emplace(id, value).second) {
    NrbfByteReader::FailAt(offset, "object id " + std::to_string(id) + " is defined twice");
  }
  recordOrder_.push_back(value);
}

// Callers charge before they create the object or fill the array, so the limit applies ahead of
// the allocation. Comparing with the remainder avoids a sum that could wrap: with a limit of 100
// and 90 slots used, a count of 10 passes and 11 fails.
void StreamParser::ChargeSlots(std::uint64_t count, std::size_t offset) {
  if (count > limits_.maxSlots - slots_) {
    NrbfByteReader::FailAt(offset, "the stream describes more than " +
                                       std::to_string(limits_.maxSlots) +
                                       " member and element slots");
  }
  slots_ += static_cast<std::size_t>(count);
}

NrbfBinaryType StreamParser::ReadBinaryType() {
  std::size_t offset = in_.offset();
  std::uint8_t code = in_.ReadByte();
  // Takes PrimitiveArray as the highest code, so the cast below does not produce a value beyond
  // the enumeration.
  if (code > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) {
    NrbfByteReader::FailAt(offset, "binary type code " + std::to_string(code) + " is unknown");
  }
  return static_cast<NrbfBinaryType>(code);
}

NrbfPrimitiveType StreamParser::ReadPrimitiveType() {
  std::size_t offset = in_.offset();
  auto type = static_cast<NrbfPrimitiveType>(in_.ReadByte());
  // Refuses 0, 4, 17 and anything higher: Null and String are codes of the format, but no
  // primitive value can be read for them.
  if (!IsValuePrimitive(type)) {
    NrbfByteReader::FailAt(offset, "primitive type code " + std::to_string(static_cast<int>(type)) +
                                       " is not a value type");
  }
  return type;
}

// Reads the extra data that follows a type code: a primitive code for primitives and primitive
// arrays, a name for system classes, a name and library id for other classes, and nothing for the
// rest. The library must already have been defined.
NrbfMemberType StreamParser::ReadMemberType(NrbfBinaryType binaryType) {
  switch (binaryType) {
    case NrbfBinaryType::Primitive:
      return NrbfMemberType::Primitive(ReadPrimitiveType());
    case NrbfBinaryType::String:
      return NrbfMemberType::String();
    case NrbfBinaryType::Object:
      return NrbfMemberType::Object();
    case NrbfBinaryType::SystemClass:
      return NrbfMemberType::SystemClass(in_.ReadString());
    case NrbfBinaryType::Class: {
      std::string name = in_.ReadString();
      std::size_t offset = in_.offset();
      std::int32_t library = in_.ReadInt32();
      return NrbfMemberType::Class(std::move(name), LibraryName(library, offset));
    }
    case NrbfBinaryType::ObjectArray:
      return NrbfMemberType::ObjectArray();
    case NrbfBinaryType::StringArray:
      return NrbfMemberType::StringArray();
    case NrbfBinaryType::PrimitiveArray:
      return NrbfMemberType::PrimitiveArray(ReadPrimitiveType());
  }
  in_.Fail("unknown binary type");
}

// Reads a class record up to its first member value. id is set for each record type, but
// metadataId only for ClassWithId, so the caller has to initialise it.
Metadata StreamParser::ReadMetadata(NrbfRecordType type, std::int32_t& id,
                                    std::int32_t& metadataId) {
  id = ReadObjectId("class record");
  if (type == NrbfRecordType::ClassWithId) {
    std::size_t offset = in_.offset();
    metadataId = in_.ReadInt32();
    auto earlier = metadata_.find(metadataId);
    if (earlier == metadata_.end()) {
      NrbfByteReader::FailAt(offset, "ClassWithId refers to metadata id " +
                                         std::to_string(metadataId) +
                                         ", which no earlier class record has");
    }
    // The copy shares its NrbfClass with the earlier record, so all instances built this way point
    // to one set of metadata.
    return earlier->second;
  }
  std::string name = in_.ReadString();
  std::size_t countOffset = in_.offset();
  std::int32_t count = ReadCount("member count");
  // Holds the count against the input at one byte per name, the least a length-prefixed string
  // takes, before memory is reserved for that many names.
  in_.RequireItems(static_cast<std::uint64_t>(count), 1, "member count", countOffset);
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i)
    names.push_back(in_.ReadString());

  bool typed = type == NrbfRecordType::SystemClassWithMembersAndTypes ||
               type == NrbfRecordType::ClassWithMembersAndTypes;
  std::vector<NrbfMemberType> types(names.size());
  if (typed) {
    // The stream lists all type codes first and their extra data afterwards, hence two loops. For
    // members typed Primitive, String and Class it holds three code bytes, then a primitive code,
    // nothing for the string, and a class name with its library id.
    std::vector<NrbfBinaryType> binaryTypes;
    binaryTypes.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
      binaryTypes.push_back(ReadBinaryType());
    for (std::size_t i = 0; i < names.size(); ++i)
      types[i] = ReadMemberType(binaryTypes[i]);
  }
  // Stays empty for system classes, whose records carry no library id. In the other records the id
  // comes after all member information, so it cannot be read earlier.
  std::string library;
  if (type == NrbfRecordType::ClassWithMembers ||
      type == NrbfRecordType::ClassWithMembersAndTypes) {
    std::size_t offset = in_.offset();
    library = LibraryName(in_.ReadInt32(), offset);
  }
  auto objectClass = std::make_shared<NrbfClass>(std::move(name), std::move(library));
  for (std::size_t i = 0; i < names.size(); ++i) {
    objectClass->Add(std::move(names[i]), std::move(types[i]));
  }
  return Metadata{std::move(objectClass), typed};
}

NrbfValue StreamParser::ReadClass(NrbfRecordType type, std::size_t depth) {
  // ReadRecord has consumed just the type byte, so the record began one byte back.
  std::size_t offset = in_.offset() - 1;
  std::int32_t id = 0;
  std::int32_t metadataId = 0;
  Metadata metadata = ReadMetadata(type, id, metadataId);
  ChargeSlots(metadata.objectClass->memberCount(), offset);
  auto object = NrbfObject::Make(metadata.objectClass);
  // .NET gives the structs it writes inside other records negative ids.
  object->setValueType(id < 0);
  NrbfValue value = NrbfValue::Object(object);
  // Registered while its members are still null; the stored value shares the object, so members
  // filled in later are seen through it as well.
  Register(id, value, offset);
  // Has to precede ReadMembers, because a nested record may already use this metadata. In a linked
  // list, node 1 can hold node 2 as a ClassWithId record that refers to metadata id 1.
  metadata_.emplace(id, metadata);
  // Reported ahead of the members, so an observer sees a parent before the records nested in it.
  Report({.type = type,
          .offset = offset,
          .depth = depth,
          .id = id,
          .target = metadataId,
          .objectClass = metadata.objectClass.get()});
  ReadMembers(object, metadata.typed, depth);
  return value;
}

// Fills the slots in class order. index advances by one for a value or a reference and by the run
// length for nulls, and the loop ends when each slot is accounted for.
void StreamParser::ReadMembers(const std::shared_ptr<NrbfObject>& object, bool typed,
                               std::size_t depth) {
  const NrbfClass& objectClass = object->objectClass();
  std::size_t count = objectClass.memberCount();
  std::size_t index = 0;
  while (index < count) {
    const NrbfMemberType& type = objectClass.memberType(index);
    // An untyped class record gave no member types, so its members must go through ReadRecord even
    // if they hold primitives.
    if (typed && type.binaryType() == NrbfBinaryType::Primitive) {
      object->value(index++) = in_.ReadPrimitive(type.primitiveType());
      continue;
    }
    Expect expect = ExpectFor(type);
    Item item = ReadRecord(depth + 1, false);
    switch (item.kind) {
      case Item::Kind::Value:
        if (!Satisfies(item.value, expect)) {
          NrbfByteReader::FailAt(item.offset, "member '" + objectClass.memberName(index) + "' of " +
                                                  objectClass.name() + " must be " +
                                                  ExpectName(expect) + ", not " +
                                                  item.value.Describe());
        }
        object->value(index++) = std::move(item.value);
        break;
      case Item::Kind::Reference:
        // The slot stays null until ResolveReferences, since the target may not have been read
        // yet.
        fixups_.push_back(Fixup{object, nullptr, index++, item.reference, expect, item.offset});
        break;
      case Item::Kind::Nulls:
        // index is below count here, so the subtraction cannot wrap. With 5 members and index 3, a
        // run of 2 completes the object and a run of 3 fails.
        if (item.nulls > count - index) {
          NrbfByteReader::FailAt(item.offset, "null run of " + std::to_string(item.nulls) +
                                                  " covers more than the " +
                                                  std::to_string(count - index) + " members left");
        }
        index += item.nulls;  // members start out null
        break;
      case Item::Kind::End:
        break;  // only top-level reads end
    }
  }
}

// Strings are registered like objects, so a later reference record can name this one in place of
// repeating its text.
NrbfValue StreamParser::ReadStringRecord(std::size_t depth) {
  std::size_t offset = in_.offset() - 1;
  std::int32_t id = ReadObjectId("string record");
  NrbfValue value = NrbfValue::String(in_.ReadString());
  Register(id, value, offset);
  Report({.type = NrbfRecordType::BinaryObjectString,
          .offset = offset,
          .depth = depth,
          .id = id,
          .value = &value});
  return value;
}

// Reads the array header in stream order, checks the element count against the limits, and only
// then creates the array and reads its elements. BinaryArray spells out shape, rank and element
// type; the other three kinds imply a one-dimensional array, and the record type itself settles
// most of the element type.
NrbfValue StreamParser::ReadArray(NrbfRecordType type, std::size_t depth) {
  std::size_t offset = in_.offset() - 1;
  std::int32_t id = ReadObjectId("array record");
  NrbfMemberType elementType;
  auto shape = NrbfArrayType::Single;
  std::vector<std::int32_t> lengths;
  std::vector<std::int32_t> lowerBounds;
  std::uint64_t count = 0;
  std::size_t countOffset = in_.offset();
  if (type == NrbfRecordType::BinaryArray) {
    std::size_t shapeOffset = in_.offset();
    std::uint8_t code = in_.ReadByte();
    if (code > static_cast<std::uint8_t>(NrbfArrayType::RectangularOffset)) {
      NrbfByteReader::FailAt(shapeOffset,
                             "array type code " + std::to_string(code) + " is unknown");
    }
    shape = static_cast<NrbfArrayType>(code);
    std::size_t rankOffset = in_.offset();
    std::int32_t rank = in_.ReadInt32();
    // Only rectangular shapes may have more than one dimension; a single or jagged array must
    // state rank 1.
    if (rank < 1 || rank > kMaxRank || (!IsRectangular(shape) && rank != 1)) {
      NrbfByteReader::FailAt(rankOffset, "rank " + std::to_string(rank) + " does not fit a " +
                                             std::string(NrbfArrayTypeName(shape)) + " array");
    }
    count = 1;
    countOffset = in_.offset();
    for (std::int32_t i = 0; i < rank; ++i) {
      std::int32_t length = ReadCount("array length");
      lengths.push_back(length);
      // Saturates far above any slot limit, so the product cannot overflow.
      auto factor = static_cast<std::uint64_t>(length);
      // Multiplies only if the result stays within the cap. Lengths 65536, 65536 and 1024 give
      // 2^32 after two steps; 2^40 / 1024 is 2^30, which is less, so count becomes 2^40. A length
      // of 0 skips the division and makes the count 0, even after saturation.
      count = factor != 0 && count > kCountCap / factor ? kCountCap : count * factor;
    }
    // The bounds follow all the lengths as a separate list, one per dimension.
    if (HasLowerBounds(shape)) {
      for (std::int32_t i = 0; i < rank; ++i)
        lowerBounds.push_back(in_.ReadInt32());
    }
    elementType = ReadMemberType(ReadBinaryType());
    // A one-dimensional array's length is simply its element count. Rectangular ones need theirs
    // kept: lengths {2, 3} give 6 elements in one flat vector.
    if (!IsRectangular(shape)) lengths.clear();
  } else {
    countOffset = in_.offset();
    count = static_cast<std::uint64_t>(ReadCount("array length"));
    if (type == NrbfRecordType::ArraySinglePrimitive) {
      elementType = NrbfMemberType::Primitive(ReadPrimitiveType());
    } else if (type == NrbfRecordType::ArraySingleString) {
      elementType = NrbfMemberType::String();
    }
  }
  // Each primitive takes up input bytes, so the count can be held against the input before
  // ReadElements reserves memory. Other arrays cannot be checked this way, because a null run of a
  // few bytes may cover many elements; for them the slot charge is the bound.
  if (elementType.binaryType() == NrbfBinaryType::Primitive) {
    in_.RequireItems(count, NrbfByteReader::MinimumSize(elementType.primitiveType()),
                     "array length", countOffset);
  }
  ChargeSlots(count, countOffset);
  auto array = NrbfArray::Make(std::move(elementType));
  array->SetShape(shape, std::move(lengths), std::move(lowerBounds));
  NrbfValue value = NrbfValue::Array(array);
  Register(id, value, offset);
  Report({.type = type,
          .offset = offset,
          .depth = depth,
          .id = id,
          .count = count,
          .array = array.get()});
  ReadElements(array, count, depth);
  return value;
}

// Appends elements until the vector reaches count, so its size doubles as the read position. Only
// primitives are reserved up front; other arrays grow as their records arrive.
void StreamParser::ReadElements(const std::shared_ptr<NrbfArray>& array, std::uint64_t count,
                                std::size_t depth) {
  std::vector<NrbfValue>& elements = array->elements();
  const NrbfMemberType& type = array->elementType();
  if (type.binaryType() == NrbfBinaryType::Primitive) {
    elements.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
      elements.push_back(in_.ReadPrimitive(type.primitiveType()));
    }
    return;
  }
  Expect expect = ExpectFor(type);
  while (elements.size() < count) {
    Item item = ReadRecord(depth + 1, false);
    switch (item.kind) {
      case Item::Kind::Value:
        if (!Satisfies(item.value, expect)) {
          NrbfByteReader::FailAt(item.offset, "an element of an array of " + type.Describe() +
                                                  " must be " + ExpectName(expect) + ", not " +
                                                  item.value.Describe());
        }
        elements.push_back(std::move(item.value));
        break;
      case Item::Kind::Reference:
        // elements.size() is the index that the null placeholder appended below will get.
        fixups_.push_back(
            Fixup{nullptr, array, elements.size(), item.reference, expect, item.offset});
        elements.emplace_back();
        break;
      case Item::Kind::Nulls:
        // With 7 of 10 elements read, a run of 3 fits, while a run of 5 is reported as overrunning
        // by 2.
        if (item.nulls > count - elements.size()) {
          NrbfByteReader::FailAt(
              item.offset, "null run of " + std::to_string(item.nulls) + " overruns the array by " +
                               std::to_string(item.nulls - (count - elements.size())));
        }
        elements.resize(elements.size() + item.nulls);
        break;
      case Item::Kind::End:
        break;  // only top-level reads end
    }
  }
}

// Runs once all records are known, so references forward and backward in the stream are treated
// alike. Fixups are in reading order, so the first bad reference in the stream is the one
// reported.
void StreamParser::CheckReferences() const {
  for (const Fixup& fixup : fixups_) {
    auto target = records_.find(fixup.id);
    if (target == records_.end()) {
      NrbfByteReader::FailAt(
          fixup.offset, "reference to id " + std::to_string(fixup.id) + ", which names no record");
    }
    if (!Satisfies(target->second, fixup.expect)) {
      NrbfByteReader::FailAt(fixup.offset, "reference to id " + std::to_string(fixup.id) +
                                               " must name " + ExpectName(fixup.expect) + ", not " +
                                               target->second.Describe());
    }
  }
}

void StreamParser::ResolveReferences() {
  for (Fixup& fixup : fixups_) {
    // Cannot miss, because CheckReferences has found each of these ids in the same table.
    auto target = records_.find(fixup.id);
    if (fixup.object) {
      fixup.object->value(fixup.index) = target->second;
    } else {
      fixup.array->elements()[fixup.index] = target->second;
    }
  }
}

// Makes the graph's strong links acyclic: a depth-first walk from the root, then from every
// other record, turns each link to a node still on the walk's path into a weak link.
void StreamParser::BreakCycles() {
  // A node absent from the state map has not been visited yet. Done means that all its links have
  // been walked.
  enum class State { OnPath, Done };
  // One step of the walk, kept on an explicit stack. References can chain as many nodes as there
  // are records, far past the depth limit on nesting, so recursion could exhaust the call stack.
  struct Frame {
    std::shared_ptr<NrbfObject> object;
    std::shared_ptr<NrbfArray> array;
    // The next link to follow. It is advanced before descending, so the walk resumes behind the
    // link it came from.
    std::size_t next = 0;
    const void* node = nullptr;

    std::size_t size() const { return object ? object->memberCount() : array->size(); }
    NrbfValue& at(std::size_t i) { return object ? object->value(i) : array->elements()[i]; }
  };
  auto frameFor = [](const NrbfValue& value) {
    Frame frame;
    if (value.kind() == NrbfValueKind::Object) frame.object = value.AsObject();
    if (value.kind() == NrbfValueKind::Array) frame.array = value.AsArray();
    frame.node = value.Identity();
    return frame;
  };
  auto isNode = [](const NrbfValue& value) {
    return value.kind() == NrbfValueKind::Object || value.kind() == NrbfValueKind::Array;
  };

  std::unordered_map<const void*, State> state;
  state.reserve(records_.size());
  std::vector<Frame> path;
  auto walk = [&](const NrbfValue& start) {
    if (!isNode(start) || state.count(start.Identity()) > 0) return;
    state.emplace(start.Identity(), State::OnPath);
    path.push_back(frameFor(start));
    while (!path.empty()) {
      Frame& frame = path.back();
      if (frame.next == frame.size()) {
        // Done before the pop, which destroys the frame that node is read from.
        state[frame.node] = State::Done;
        path.pop_back();
        continue;
      }
      NrbfValue& link = frame.at(frame.next++);
      if (!isNode(link)) continue;
      auto seen = state.find(link.Identity());
      if (seen == state.end()) {
        state.emplace(link.Identity(), State::OnPath);
        // The push may reallocate path and leave frame dangling, so frame is fetched again on the
        // next turn.
        path.push_back(frameFor(link));
      } else if (seen->second == State::OnPath) {
        // If A links to B and B back to A, a walk from A keeps the link to B and weakens the one
        // to A. A link to a Done node stays strong, as it closes no cycle on the current path.
        link.MakeWeak();
      }
    }
  };
  // Starting at the root ensures that each node reachable from it is first reached over links that
  // stay strong, so holding the root keeps all of them alive.
  walk(records_.at(rootId_));
  // Records the root does not reach may form rings of their own, which would otherwise outlive the
  // parser's tables. Nodes already walked are skipped.
  for (const NrbfValue& record : recordOrder_)
    walk(record);
}

}  // namespace

NrbfValue NrbfReader::Read(std::span<const std::uint8_t> bytes) {
  return Read(bytes, Limits());
}

NrbfValue NrbfReader::Read(std::span<const std::uint8_t> bytes, const Limits& limits) {
  // An empty observer makes Report do nothing.
  return Read(bytes, limits, RecordObserver());
}

NrbfValue NrbfReader::Read(std::span<const std::uint8_t> bytes, const Limits& limits,
                           const RecordObserver& observer) {
  // The parser and its tables last until the end of this statement; afterwards the graph is held
  // by the returned root value.
  return StreamParser(bytes, limits, observer).Parse();
}

}  // namespace storage
