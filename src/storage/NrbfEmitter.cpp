/*
 * Writes the records of a graph through out_ and remembers what it has already written, so that
 * later records can refer back by id. Ids come from one counter, shared by graph objects and
 * libraries. A class's libraries must be written with EnsureObjectLibraries before ClassHeader,
 * because full metadata looks their ids up and throws when one is missing. ClassHeader then
 * chooses between full metadata and a short reference to an earlier record. Runs of nulls are held
 * as a count until FlushNulls writes them.
 */
#include "storage/NrbfEmitter.h"

#include <climits>

#include "storage/NrbfArrayType.h"
#include "storage/NrbfError.h"

namespace storage {

std::int32_t NrbfEmitter::Advance() {
  if (next_ == INT32_MAX) throw NrbfError("the graph has more records than ids");
  return next_++;
}

// A repeat of the latest identity costs no number; any other call takes one, even if the identity
// turns out to be known, so ids can have gaps. With next_ at 5, A gets 5 and B gets 6; A again
// returns 5 but uses up 7, and the next new identity gets 8.
NrbfEmitter::Id NrbfEmitter::ForIdentity(const void* identity) {
  if (identity == previous_) return Id{previousId_, false};
  std::int32_t candidate = Advance();
  auto [entry, inserted] = ids_.try_emplace(identity, candidate);
  previous_ = identity;
  previousId_ = entry->second;
  return Id{entry->second, inserted};
}

std::int32_t NrbfEmitter::ForFresh() {
  std::int32_t id = Advance();
  // previous_ has to change together with previousId_, or a repeat of the earlier identity would
  // be given this fresh id.
  previous_ = &freshToken_;
  previousId_ = id;
  return id;
}

void NrbfEmitter::Header(std::int32_t rootId) {
  Record(NrbfRecordType::SerializedStreamHeader);
  out_.WriteInt32(rootId);
  out_.WriteInt32(-1);  // no remoting headers
  out_.WriteInt32(1);
  out_.WriteInt32(0);
}

void NrbfEmitter::EnsureLibrary(const std::string& name) {
  if (name.empty() || &name == lastLibrary_) return;
  if (libraries_.count(name) > 0) {
    lastLibrary_ = &name;
    return;
  }
  // BinaryFormatter asks for a library's id with a fresh string, seen nowhere else.
  std::int32_t id = ForFresh();
  libraries_.emplace(name, id);
  Record(NrbfRecordType::BinaryLibrary);
  out_.WriteInt32(id);
  out_.WriteString(name);
}

// A 16-slot cache in front of classes_, indexed by address: 0x1230 and 0x1330 both land in slot 3
// and evict each other, which costs only another lookup. The slots keep pointers to map values, so
// classes_ must not move its values when it grows.
NrbfEmitter::ClassState& NrbfEmitter::StateOf(const NrbfClass& objectClass) {
  auto& recent = recent_[(reinterpret_cast<std::uintptr_t>(&objectClass) >> 4) % 16];
  if (recent.first != &objectClass) recent = {&objectClass, &classes_[&objectClass]};
  return *recent.second;
}

void NrbfEmitter::EnsureObjectLibraries(const NrbfClass& objectClass) {
  ClassState& state = StateOf(objectClass);
  if (state.librariesWritten) return;
  EnsureLibrary(objectClass.libraryName());
  for (std::size_t i = 0; i < objectClass.memberCount(); ++i) {
    const NrbfMemberType& type = objectClass.memberType(i);
    if (type.binaryType() == NrbfBinaryType::Class) EnsureLibrary(type.libraryName());
  }
  // The library is known by now, so this writes nothing; it just makes it the most recent one
  // again after the members' libraries.
  EnsureLibrary(objectClass.libraryName());
  state.librariesWritten = true;
}

namespace {

bool SameMembers(const NrbfClass& a, const NrbfClass& b) {
  if (&a == &b) return true;
  if (a.libraryName() != b.libraryName() || a.memberCount() != b.memberCount()) return false;
  for (std::size_t i = 0; i < a.memberCount(); ++i) {
    if (a.memberName(i) != b.memberName(i) || a.memberType(i) != b.memberType(i)) return false;
  }
  return true;
}

}  // namespace

// Like BinaryFormatter, the first object of a class name defines the metadata that later
// objects with the same members refer to; an object whose members differ (a HashSet that never
// held an element has no Elements member) carries full metadata again. Which of the two a class
// object gets never changes once decided, so it is looked up by name only once per class object.
void NrbfEmitter::ClassHeader(const std::shared_ptr<const NrbfClass>& objectClass,
                              std::int32_t id) {
  ClassState& state = StateOf(*objectClass);
  if (!state.decided) {
    state.decided = true;
    // try_emplace leaves an existing entry alone, so layouts_ keeps the first layout seen for a
    // name. If that object has id 5, a later one with the same members and id 9 writes
    // ClassWithId, 9, 5.
    auto [known, first] = layouts_.try_emplace(objectClass->name(), Layout{id, objectClass});
    if (first) {
      // Later objects of this class refer to this record.
      state.metadataId = id;
      FullMetadata(*objectClass, id);
      return;
    }
    if (SameMembers(*known->second.objectClass, *objectClass)) {
      state.metadataId = known->second.metadataId;
    }
  }
  // An id of 0 means that the members differ from the first layout of that name, so each object
  // that uses this class object repeats its metadata.
  if (state.metadataId == 0) {
    FullMetadata(*objectClass, id);
    return;
  }
  Record(NrbfRecordType::ClassWithId);
  out_.WriteInt32(id);
  out_.WriteInt32(state.metadataId);
}

void NrbfEmitter::FullMetadata(const NrbfClass& objectClass, std::int32_t id) {
  bool system = objectClass.isSystemClass();
  Record(system ? NrbfRecordType::SystemClassWithMembersAndTypes
                : NrbfRecordType::ClassWithMembersAndTypes);
  out_.WriteInt32(id);
  out_.WriteString(objectClass.name());
  out_.WriteInt32(static_cast<std::int32_t>(objectClass.memberCount()));
  // Names, type codes and extra type information form three separate blocks in the record, so
  // these loops cannot be merged.
  for (std::size_t i = 0; i < objectClass.memberCount(); ++i) {
    out_.WriteString(objectClass.memberName(i));
  }
  for (std::size_t i = 0; i < objectClass.memberCount(); ++i) {
    out_.WriteByte(static_cast<std::uint8_t>(objectClass.memberType(i).binaryType()));
  }
  for (std::size_t i = 0; i < objectClass.memberCount(); ++i) {
    MemberType(objectClass.memberType(i));
  }
  if (!system) out_.WriteInt32(libraries_.at(objectClass.libraryName()));
}

void NrbfEmitter::MemberType(const NrbfMemberType& type) {
  switch (type.binaryType()) {
    case NrbfBinaryType::Primitive:
    case NrbfBinaryType::PrimitiveArray:
      if (!IsValuePrimitive(type.primitiveType())) {
        throw NrbfError("type " + type.Describe() + " has no primitive value type");
      }
      out_.WriteByte(static_cast<std::uint8_t>(type.primitiveType()));
      break;
    case NrbfBinaryType::SystemClass:
      out_.WriteString(type.className());
      break;
    case NrbfBinaryType::Class:
      out_.WriteString(type.className());
      out_.WriteInt32(libraries_.at(type.libraryName()));
      break;
    default:
      break;
  }
}

void NrbfEmitter::StringRecord(std::int32_t id, std::string_view text) {
  Record(NrbfRecordType::BinaryObjectString);
  out_.WriteInt32(id);
  out_.WriteString(text);
}

void NrbfEmitter::SingleArrayHeader(const NrbfMemberType& elementType, std::int32_t id,
                                    std::int32_t length) {
  switch (elementType.binaryType()) {
    case NrbfBinaryType::Primitive:
      Record(NrbfRecordType::ArraySinglePrimitive);
      out_.WriteInt32(id);
      out_.WriteInt32(length);
      MemberType(elementType);
      return;
    case NrbfBinaryType::String:
      Record(NrbfRecordType::ArraySingleString);
      out_.WriteInt32(id);
      out_.WriteInt32(length);
      return;
    case NrbfBinaryType::Object:
      Record(NrbfRecordType::ArraySingleObject);
      out_.WriteInt32(id);
      out_.WriteInt32(length);
      return;
    // A Class element's library must already have an id here, as MemberType looks it up.
    default:
      Record(NrbfRecordType::BinaryArray);
      out_.WriteInt32(id);
      out_.WriteByte(static_cast<std::uint8_t>(NrbfArrayType::Single));
      out_.WriteInt32(1);  // rank
      out_.WriteInt32(length);
      out_.WriteByte(static_cast<std::uint8_t>(elementType.binaryType()));
      MemberType(elementType);
      return;
  }
}

void NrbfEmitter::Reference(std::int32_t id) {
  Record(NrbfRecordType::MemberReference);
  out_.WriteInt32(id);
}

void NrbfEmitter::NullMember() {
  // Nulls still pending must come out first to keep the members in order.
  FlushNulls();
  Record(NrbfRecordType::ObjectNull);
}

// Picks the shortest form: 1 null gives ObjectNull, 200 give ObjectNullMultiple256 with the byte
// 200, and 300 give ObjectNullMultiple with a 4-byte count. 255 is the largest count that fits the
// byte.
void NrbfEmitter::FlushNulls() {
  if (pendingNulls_ == 0) return;
  if (pendingNulls_ == 1) {
    Record(NrbfRecordType::ObjectNull);
  } else if (pendingNulls_ < 256) {
    Record(NrbfRecordType::ObjectNullMultiple256);
    out_.WriteByte(static_cast<std::uint8_t>(pendingNulls_));
  } else {
    Record(NrbfRecordType::ObjectNullMultiple);
    out_.WriteInt32(static_cast<std::int32_t>(pendingNulls_));
  }
  pendingNulls_ = 0;
}

}  // namespace storage
