/*
 * Reads a BinaryFormatter stream in one forward pass straight into typed targets. ReadHeader comes
 * first and yields the root id; Run then queues the root and hands each top-level record to the
 * read function in the entry for its id. Those functions take members through ReadSlot and queue
 * the ids they meet with ReferNew or ReferIgnored, so a top-level record must be referred to
 * before it arrives. A cell per id tells what is known of it, and pending_ counts the entries
 * still waiting for their record.
 */
#include "storage/RecordReader.h"

#include <cstdint>
#include <utility>

#include "storage/NrbfReader.h"
#include "storage/Utf8.h"

namespace storage {
namespace {

// A cell holds an index above its kind bits, which leaves 30 of the 32 bits; a larger index would
// lose its top bits in the shift.
constexpr uint32_t kMaxIndex = (uint32_t{1} << 30) - 1;

}  // namespace

bool IsObjectType(const NrbfMemberType& type) {
  return type.binaryType() == NrbfBinaryType::Class ||
         type.binaryType() == NrbfBinaryType::SystemClass;
}

// Ids count the records and references before them, and each of those takes at least five
// bytes, so a stream these writers wrote has no id beyond a quarter of its length.
RecordReader::RecordReader(std::span<const uint8_t> bytes)
    : bytes_(bytes),
      in_(bytes),
      maxId_(bytes.size() / 4 + 16),
      maxSlots_(NrbfReader::Limits().maxSlots) {}

// Leaves the whole read by exception. Targets are filled as the stream is read, so after a throw
// they may be partly filled and are no usable result.
void RecordReader::Unhandled() {
  throw GiveUp{};
}

void RecordReader::ReadHeader(int32_t& rootId) {
  if (bytes_.size() > UINT32_MAX) Unhandled();  // string offsets are kept in 32 bits
  if (in_.ReadByte() != static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
    Unhandled();
  }
  rootId = in_.ReadInt32();
  in_.ReadInt32();  // header id
  const int32_t major = in_.ReadInt32();
  const int32_t minor = in_.ReadInt32();
  if (major != 1 || minor != 0 || rootId <= 0) Unhandled();
}

void RecordReader::Run(int32_t rootId, ReadQueued read, const void* tag, void* target,
                       std::shared_ptr<void> record) {
  // The root is queued like any other referred record, so the loop finds it by id and pending_
  // counts it until it arrives.
  Entry& root = NewEntry(CellOf(rootId));
  root.read = read;
  root.tag = tag;
  root.target = target;
  root.record = std::move(record);
  Top top;
  while (ReadTop(top)) {
    if (top.id <= 0) Unhandled();  // a struct at the top level: nothing refers to it
    const uint32_t cell = CellOf(top.id);
    // The low kCellBits of a cell are its kind, the rest its index. An id that no reference
    // queued, or that was defined inside another record, is not of kind Entry.
    if ((cell & ((1u << kCellBits) - 1)) != static_cast<uint32_t>(Cell::Entry)) Unhandled();
    Entry& entry = entries_[cell >> kCellBits];
    // A second record with the same id would fill the target again and lower pending_ twice.
    if (entry.defined) Unhandled();
    entry.defined = true;
    --pending_;
    if (top.kind == Top::Kind::String && entry.read == nullptr && entry.tag == Tag<std::string>()) {
      AssignText(*static_cast<std::string*>(entry.target), top.text);  // a text root
    } else if (entry.read == nullptr) {
      Unhandled();
    } else {
      entry.read(*this, entry, top);
    }
  }
  if (pending_ != 0 || in_.remaining() != 0) Unhandled();
}

// Stops before the content of an object or array: the entry's read function must consume exactly
// the member values or elements that follow, or the next call starts at a wrong byte. Returns
// false at MessageEnd.
bool RecordReader::ReadTop(Top& top) {
  while (true) {
    const auto type = static_cast<NrbfRecordType>(in_.ReadByte());
    switch (type) {
      case NrbfRecordType::BinaryLibrary:
        ReadLibrary();
        continue;
      case NrbfRecordType::ClassWithId:
      case NrbfRecordType::SystemClassWithMembersAndTypes:
      case NrbfRecordType::ClassWithMembersAndTypes:
        top.kind = Top::Kind::Object;
        top.meta = &ReadClassRecord(type, top.id);
        return true;
      case NrbfRecordType::BinaryObjectString:
        top.kind = Top::Kind::String;
        top.id = ReadObjectId();
        top.text = in_.ReadStringBytes();
        return true;
      case NrbfRecordType::BinaryArray:
      case NrbfRecordType::ArraySinglePrimitive:
      case NrbfRecordType::ArraySingleObject:
      case NrbfRecordType::ArraySingleString:
        top.kind = Top::Kind::Array;
        ReadArrayRecord(type, top);
        return true;
      case NrbfRecordType::MessageEnd:
        return false;
      default:
        Unhandled();
    }
  }
}

// Reads what stands in place of a non-primitive member or element. A run of nulls comes back as
// one slot: ObjectNullMultiple256 with byte 5 gives nulls = 5, and the caller must count five
// positions.
RecordReader::Slot RecordReader::ReadSlot() {
  Slot slot;
  while (true) {
    const auto type = static_cast<NrbfRecordType>(in_.ReadByte());
    switch (type) {
      case NrbfRecordType::BinaryLibrary:
        ReadLibrary();
        continue;
      case NrbfRecordType::ClassWithId:
      case NrbfRecordType::SystemClassWithMembersAndTypes:
      case NrbfRecordType::ClassWithMembersAndTypes: {
        int32_t id = 0;
        slot.kind = Slot::Kind::Object;
        slot.meta = &ReadClassRecord(type, id);
        // Fails if the id was queued by an earlier reference, since an object written in place is
        // read by the caller now and not by Run.
        Define(id, Cell::Defined, 0);
        return slot;
      }
      case NrbfRecordType::BinaryObjectString: {
        const int32_t id = ReadObjectId();
        slot.kind = Slot::Kind::String;
        slot.text = in_.ReadStringBytes();
        if (strings_.size() > kMaxIndex) Unhandled();
        // The cell gets the index that the emplace_back below fills, so nothing may be added to
        // strings_ in between.
        Define(id, Cell::String, static_cast<uint32_t>(strings_.size()));
        // Only the text's place in bytes_ is kept, for StringAt to find it again without a copy.
        const auto offset =
            static_cast<size_t>(reinterpret_cast<const uint8_t*>(slot.text.data()) - bytes_.data());
        strings_.emplace_back(static_cast<uint32_t>(offset),
                              static_cast<uint32_t>(slot.text.size()));
        return slot;
      }
      case NrbfRecordType::MemberReference:
        slot.kind = Slot::Kind::Reference;
        slot.id = in_.ReadInt32();
        if (slot.id <= 0) Unhandled();
        return slot;
      case NrbfRecordType::ObjectNull:
        slot.nulls = 1;
        return slot;
      case NrbfRecordType::ObjectNullMultiple256:
        slot.nulls = in_.ReadByte();
        return slot;
      case NrbfRecordType::ObjectNullMultiple: {
        const int32_t count = in_.ReadInt32();
        if (count <= 0) Unhandled();
        slot.nulls = static_cast<size_t>(count);
        return slot;
      }
      default:
        Unhandled();
    }
  }
}

void RecordReader::ReadLibrary() {
  const int32_t id = in_.ReadInt32();
  if (id <= 0) Unhandled();
  std::string name = in_.ReadString();
  if (name.empty() || !libraries_.emplace(id, std::move(name)).second) Unhandled();
}

// Negative ids pass here: Define keeps them in a table of their own, while Run refuses them at the
// top level.
int32_t RecordReader::ReadObjectId() {
  const int32_t id = in_.ReadInt32();
  if (id == 0) Unhandled();
  return id;
}

int32_t RecordReader::ReadCount() {
  const int32_t count = in_.ReadInt32();
  if (count < 0) Unhandled();
  return count;
}

NrbfPrimitiveType RecordReader::ReadPrimitiveType() {
  const auto type = static_cast<NrbfPrimitiveType>(in_.ReadByte());
  if (!IsValuePrimitive(type)) Unhandled();
  return type;
}

NrbfMemberType RecordReader::ReadMemberType(NrbfBinaryType binaryType) {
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
      // Libraries are named by id, so the BinaryLibrary record must come before its first use.
      auto library = libraries_.find(in_.ReadInt32());
      if (library == libraries_.end()) Unhandled();
      return NrbfMemberType::Class(std::move(name), library->second);
    }
    case NrbfBinaryType::ObjectArray:
      return NrbfMemberType::ObjectArray();
    case NrbfBinaryType::StringArray:
      return NrbfMemberType::StringArray();
    case NrbfBinaryType::PrimitiveArray:
      return NrbfMemberType::PrimitiveArray(ReadPrimitiveType());
  }
  Unhandled();
}

// Leaves the input at the first member value. ClassWithId reuses the description stored under an
// earlier object's id; the other types bring a new one, stored under this object's id.
const RecordReader::Meta& RecordReader::ReadClassRecord(NrbfRecordType type, int32_t& id) {
  id = ReadObjectId();
  const Meta* meta = nullptr;
  if (type == NrbfRecordType::ClassWithId) {
    auto known = metaById_.find(in_.ReadInt32());
    if (known == metaById_.end()) Unhandled();
    meta = known->second;
  } else {
    Meta& made = metas_.emplace_back();
    made.name = in_.ReadString();
    const int32_t count = ReadCount();
    // Each name takes at least a length byte, so with 50 bytes left a count of 51 is refused
    // before anything is reserved for it.
    if (static_cast<size_t>(count) > in_.remaining()) Unhandled();
    made.memberNames.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
      made.memberNames.push_back(in_.ReadString());
    std::vector<NrbfBinaryType> binaryTypes;
    binaryTypes.reserve(made.memberNames.size());
    // The format puts all type codes first and their extra data after them, hence two loops.
    for (int32_t i = 0; i < count; ++i) {
      const uint8_t code = in_.ReadByte();
      if (code > static_cast<uint8_t>(NrbfBinaryType::PrimitiveArray)) Unhandled();
      binaryTypes.push_back(static_cast<NrbfBinaryType>(code));
    }
    made.memberTypes.reserve(binaryTypes.size());
    for (NrbfBinaryType binaryType : binaryTypes)
      made.memberTypes.push_back(ReadMemberType(binaryType));
    if (type == NrbfRecordType::ClassWithMembersAndTypes &&
        libraries_.count(in_.ReadInt32()) == 0) {
      Unhandled();
    }
    if (!metaById_.emplace(id, &made).second) Unhandled();
    meta = &made;
  }
  // Charged per object, also when a description is reused, so the limit covers the total of slots.
  ChargeSlots(meta->memberCount());
  return *meta;
}

void RecordReader::ReadArrayRecord(NrbfRecordType type, Top& top) {
  top.record = type;
  top.id = ReadObjectId();
  if (type == NrbfRecordType::BinaryArray) {
    if (in_.ReadByte() != static_cast<uint8_t>(NrbfArrayType::Single)) Unhandled();
    if (in_.ReadInt32() != 1) Unhandled();  // rank
    top.count = static_cast<size_t>(ReadCount());
    const uint8_t code = in_.ReadByte();
    if (code > static_cast<uint8_t>(NrbfBinaryType::PrimitiveArray)) Unhandled();
    top.elementType = ReadMemberType(static_cast<NrbfBinaryType>(code));
  } else {
    top.count = static_cast<size_t>(ReadCount());
    if (type == NrbfRecordType::ArraySinglePrimitive) {
      top.elementType = NrbfMemberType::Primitive(ReadPrimitiveType());
    } else if (type == NrbfRecordType::ArraySingleString) {
      top.elementType = NrbfMemberType::String();
    } else {
      top.elementType = NrbfMemberType::Object();
    }
  }
  // Primitive elements take bytes of their own: 40 bytes left allow at most 10 Int32. Other
  // elements have no such bound, since one null run stands for many, and are limited by
  // ChargeSlots alone.
  if (top.elementType.binaryType() == NrbfBinaryType::Primitive &&
      top.count > in_.remaining() / NrbfByteReader::MinimumSize(top.elementType.primitiveType())) {
    Unhandled();
  }
  ChargeSlots(top.count);
}

// The reference points into positive_ and is valid only until a later call grows the table.
uint32_t& RecordReader::CellOf(int32_t id) {
  if (id <= 0 || static_cast<size_t>(id) > maxId_) Unhandled();
  const auto index = static_cast<size_t>(id);
  if (index >= positive_.size()) {
    // Doubling stops at the highest allowed id: a 400-byte stream has maxId_ 116, so the table
    // ends at 117 cells.
    positive_.resize(std::min(maxId_ + 1, std::max(index + 1, positive_.size() * 2)));
  }
  return positive_[index];
}

void RecordReader::Define(int32_t id, Cell cell, uint32_t index) {
  if (id > 0) {
    uint32_t& slot = CellOf(id);
    if (slot != static_cast<uint32_t>(Cell::Unused)) Unhandled();
    slot = (index << kCellBits) | static_cast<uint32_t>(cell);
    return;
  }
  // Widened first, because negating INT32_MIN overflows 32 bits. Negative ids are only marked as
  // used, to catch duplicates; references must be positive.
  const auto negated = static_cast<size_t>(-static_cast<int64_t>(id));
  if (negated > maxId_) Unhandled();
  if (negated >= negative_.size()) {
    negative_.resize(std::min(maxId_ + 1, std::max(negated + 1, negative_.size() * 2)));
  }
  if (negative_[negated] != 0) Unhandled();
  negative_[negated] = 1;
}

RecordReader::Entry& RecordReader::NewEntry(uint32_t& cell) {
  if (cell != static_cast<uint32_t>(Cell::Unused) || entries_.size() > kMaxIndex) Unhandled();
  cell = (static_cast<uint32_t>(entries_.size()) << kCellBits) | static_cast<uint32_t>(Cell::Entry);
  ++pending_;
  return entries_.emplace_back();
}

void RecordReader::ChargeSlots(uint64_t count) {
  // Since slots_ never exceeds maxSlots_, the subtraction cannot wrap, whereas slots_ + count
  // could.
  if (count > maxSlots_ - slots_) Unhandled();
  slots_ += static_cast<size_t>(count);
}

// For the first reference to an id; a second one fails in NewEntry. `target` is written only when
// Run reaches the record, so it must keep its address until then.
RecordReader::Entry& RecordReader::ReferNew(int32_t id, ReadQueued read, const void* tag,
                                            void* target) {
  Entry& entry = NewEntry(CellOf(id));
  entry.read = read;
  entry.tag = tag;
  entry.target = target;
  return entry;
}

void RecordReader::ReferIgnored(int32_t id) {
  uint32_t& cell = CellOf(id);
  if (cell != static_cast<uint32_t>(Cell::Unused)) return;  // read, or to be read, already
  Entry& entry = NewEntry(cell);
  entry.read = &ReadIgnored;
  entry.tag = Tag<Entry>();
}

// Finds only strings that ReadSlot has already read. The view points into bytes_ and lives no
// longer than they do.
std::string_view RecordReader::StringAt(int32_t id) {
  const uint32_t cell = CellOf(id);
  if ((cell & ((1u << kCellBits) - 1)) != static_cast<uint32_t>(Cell::String)) Unhandled();
  const auto& [offset, length] = strings_[cell >> kCellBits];
  return std::string_view(reinterpret_cast<const char*>(bytes_.data()) + offset, length);
}

void RecordReader::AssignText(std::string& out, std::string_view stored) {
  if (Utf8::IsValid(stored)) {
    out.assign(stored);
  } else {
    out = Utf8::Sanitize(stored);
  }
}

// A record no field reads (a comparer): read, checked, and dropped. Only the simple shapes.
void RecordReader::ReadIgnored(RecordReader& reader, Entry&, const Top& top) {
  // Dropped values must still be consumed to reach the next record. A string needs no branch, as
  // ReadTop has taken its text already.
  if (top.kind == Top::Kind::Object) {
    for (const NrbfMemberType& type : top.meta->memberTypes) {
      if (type.binaryType() != NrbfBinaryType::Primitive) Unhandled();
      reader.in().ReadPrimitive(type.primitiveType());
    }
  } else if (top.kind == Top::Kind::Array) {
    if (top.elementType.binaryType() != NrbfBinaryType::Primitive) Unhandled();
    for (size_t i = 0; i < top.count; ++i)
      reader.in().ReadPrimitive(top.elementType.primitiveType());
  }
}

// A null leaves `out` as it was. A reference only queues the work: ReadQueued takes the set object
// later, and ReadElements its array after that.
void RecordField<std::set<int32_t>>::Read(RecordReader& reader, std::set<int32_t>& out) {
  const RecordReader::Slot slot = reader.ReadSlot();
  if (slot.kind == RecordReader::Slot::Kind::Reference) {
    reader.ReferNew(slot.id, &ReadQueued, RecordReader::Tag<std::set<int32_t>>(), &out);
  } else if (slot.kind != RecordReader::Slot::Kind::Nulls || slot.nulls != 1) {
    RecordReader::Unhandled();
  }
}

void RecordField<std::set<int32_t>>::ReadQueued(RecordReader& reader, RecordReader::Entry& entry,
                                                const RecordReader::Top& top) {
  void* set = entry.target;
  ReadHashedCollection(reader, top, RecordReader::Tag<std::set<int32_t>>(),
                       Codec<std::set<int32_t>>::Name(), "Capacity", "Elements",
                       [&](int32_t id, int32_t capacity) {
                         // .NET keeps no element of a set without buckets.
                         if (capacity == 0) {
                           // The array still arrives as a top-level record, and Run would refuse
                           // it if its id had not been queued.
                           reader.ReferIgnored(id);
                         } else {
                           reader.ReferNew(id, &ReadElements, RecordReader::Tag<int32_t>(), set);
                         }
                       });
}

void RecordField<std::set<int32_t>>::ReadElements(RecordReader& reader, RecordReader::Entry& entry,
                                                  const RecordReader::Top& top) {
  if (top.kind != RecordReader::Top::Kind::Array ||
      top.record != NrbfRecordType::ArraySinglePrimitive ||
      top.elementType != NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)) {
    RecordReader::Unhandled();
  }
  // The target is the set itself, passed on by ReadQueued. Repeated numbers collapse into one
  // element, and ReadArrayRecord has already held the count against the bytes left.
  auto& set = *static_cast<std::set<int32_t>*>(entry.target);
  for (size_t i = 0; i < top.count; ++i)
    set.insert(reader.in().ReadInt32());
}

}  // namespace storage
