#include "storage/NrbfWriter.h"

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "storage/NrbfArray.h"
#include "storage/NrbfByteWriter.h"
#include "storage/NrbfObject.h"
#include "storage/NrbfRecordType.h"

namespace storage {
namespace {

// Hands out object ids exactly as BinaryFormatter's object writer does, because the ids are
// part of the bytes. One counter serves objects, strings and libraries. Asking for an object
// seen before still advances the counter, except when it is the same object as the last one
// asked for; a value-type object nested in place gets the negated counter and no identity.
class IdCounter {
 public:
  struct Id {
    std::int32_t id = 0;
    bool isNew = false;
  };

  Id ForIdentity(const void* identity) {
    if (identity == previous_) return Id{previousId_, false};
    std::int32_t candidate = Advance();
    auto [entry, inserted] = ids_.try_emplace(identity, candidate);
    previous_ = identity;
    previousId_ = entry->second;
    return Id{entry->second, inserted};
  }

  std::int32_t ForNested() { return -Advance(); }

  std::int32_t ForLibrary() {
    std::int32_t id = Advance();
    previous_ = &libraryToken_;  // BinaryFormatter asks with a fresh string, seen nowhere else
    previousId_ = id;
    return id;
  }

 private:
  std::int32_t Advance() {
    if (next_ == INT32_MAX) throw NrbfError("the graph has more records than ids");
    return next_++;
  }

  std::int32_t next_ = 1;
  const void* previous_ = nullptr;
  std::int32_t previousId_ = 0;
  char libraryToken_ = 0;
  std::unordered_map<const void*, std::int32_t> ids_;
};

// Where a value is written: it decides untyped versus typed primitives and pending null runs.
enum class Slot { Member, Element };

// Where a value sits, for messages: a member of an object or an element of an array. The text
// is made only when a message needs it.
struct Place {
  const NrbfObject* object = nullptr;
  const NrbfArray* array = nullptr;
  std::size_t index = 0;

  std::string Describe() const {
    if (object != nullptr) {
      return "member '" + object->objectClass().memberName(index) + "' of " + object->className();
    }
    return "element " + std::to_string(index) + " of an array of " +
           array->elementType().Describe();
  }
};

class GraphEmitter {
 public:
  std::vector<std::uint8_t> Emit(const NrbfValue& root);

 private:
  struct Queued {
    std::shared_ptr<NrbfObject> object;
    std::shared_ptr<NrbfArray> array;
    std::shared_ptr<const std::string> text;
    std::int32_t id = 0;
  };
  struct Layout {
    std::int32_t metadataId = 0;
    std::shared_ptr<const NrbfClass> objectClass;
  };

  void WriteQueued(const Queued& item);
  void EnsureLibrary(const std::string& name);
  void EnsureMemberLibraries(const NrbfObject& object);
  static const std::string& ArrayLibrary(const NrbfArray& array);
  void WriteObject(const NrbfObject& object, std::int32_t id, std::size_t depth);
  void WriteClassHeader(const NrbfObject& object, std::int32_t id);
  void WriteMemberType(const NrbfMemberType& type);
  void WriteArray(const NrbfArray& array, std::int32_t id);
  void WriteValue(const NrbfMemberType& type, const NrbfValue& value, Slot slot, std::size_t depth,
                  const Place& where);
  void CheckFits(const NrbfMemberType& type, const NrbfValue& value, const Place& where);
  void WriteString(const std::shared_ptr<const std::string>& text);
  void WriteReference(const NrbfValue& value);
  void FlushNulls();
  void Record(NrbfRecordType type) { out_.WriteByte(static_cast<std::uint8_t>(type)); }

  NrbfByteWriter out_;
  IdCounter ids_;
  std::deque<Queued> queue_;
  std::unordered_map<std::string, std::int32_t> libraries_;
  std::unordered_map<std::string, Layout> layouts_;
  std::size_t pendingNulls_ = 0;
};

std::vector<std::uint8_t> GraphEmitter::Emit(const NrbfValue& root) {
  Queued first;
  switch (root.kind()) {
    case NrbfValueKind::Object:
      first.object = root.AsObject();
      break;
    case NrbfValueKind::Array:
      first.array = root.AsArray();
      break;
    case NrbfValueKind::String:
      first.text = *root.StringHandle();
      break;
    default:
      throw NrbfError("the root must be an object, an array or a string, not " + root.Describe());
  }
  first.id = ids_.ForIdentity(root.Identity()).id;
  Record(NrbfRecordType::SerializedStreamHeader);
  out_.WriteInt32(first.id);
  out_.WriteInt32(-1);  // no remoting headers
  out_.WriteInt32(1);
  out_.WriteInt32(0);
  queue_.push_back(std::move(first));
  while (!queue_.empty()) {
    Queued item = std::move(queue_.front());
    queue_.pop_front();
    WriteQueued(item);
  }
  Record(NrbfRecordType::MessageEnd);
  return out_.Take();
}

void GraphEmitter::WriteQueued(const Queued& item) {
  if (item.text) {
    Record(NrbfRecordType::BinaryObjectString);
    out_.WriteInt32(item.id);
    out_.WriteString(*item.text);
  } else if (item.object) {
    EnsureLibrary(item.object->objectClass().libraryName());
    WriteObject(*item.object, item.id, 0);
  } else {
    EnsureLibrary(ArrayLibrary(*item.array));
    WriteArray(*item.array, item.id);
  }
}

void GraphEmitter::EnsureLibrary(const std::string& name) {
  if (name.empty() || libraries_.count(name) > 0) return;
  std::int32_t id = ids_.ForLibrary();
  libraries_.emplace(name, id);
  Record(NrbfRecordType::BinaryLibrary);
  out_.WriteInt32(id);
  out_.WriteString(name);
}

const std::string& GraphEmitter::ArrayLibrary(const NrbfArray& array) {
  static const std::string kSystem;
  const NrbfMemberType& type = array.elementType();
  return type.binaryType() == NrbfBinaryType::Class ? type.libraryName() : kSystem;
}

// BinaryFormatter resolves the library of every member's value (or, for a null member, of its
// declared class) before it writes the object's record, so new libraries come first.
void GraphEmitter::EnsureMemberLibraries(const NrbfObject& object) {
  const NrbfClass& objectClass = object.objectClass();
  for (std::size_t i = 0; i < object.memberCount(); ++i) {
    const NrbfValue& value = object.value(i);
    const NrbfMemberType& type = objectClass.memberType(i);
    if (value.kind() == NrbfValueKind::Object) {
      EnsureLibrary(value.AsObject()->objectClass().libraryName());
    } else if (value.kind() == NrbfValueKind::Array) {
      EnsureLibrary(ArrayLibrary(*value.AsArray()));
    } else if (value.IsNull() && type.binaryType() == NrbfBinaryType::Class) {
      EnsureLibrary(type.libraryName());
    }
  }
  // The records below name these libraries too; in graphs .NET wrote they are known by now.
  for (std::size_t i = 0; i < objectClass.memberCount(); ++i) {
    const NrbfMemberType& type = objectClass.memberType(i);
    if (type.binaryType() == NrbfBinaryType::Class) {
      if (type.libraryName().empty()) {
        throw NrbfError("member '" + objectClass.memberName(i) + "' of " + objectClass.name() +
                        " has a Class type without a library");
      }
      EnsureLibrary(type.libraryName());
    }
  }
  EnsureLibrary(objectClass.libraryName());
}

void GraphEmitter::WriteObject(const NrbfObject& object, std::int32_t id, std::size_t depth) {
  EnsureMemberLibraries(object);
  WriteClassHeader(object, id);
  const NrbfClass& objectClass = object.objectClass();
  for (std::size_t i = 0; i < object.memberCount(); ++i) {
    WriteValue(objectClass.memberType(i), object.value(i), Slot::Member, depth,
               Place{.object = &object, .index = i});
  }
}

bool SameMembers(const NrbfClass& a, const NrbfClass& b) {
  if (&a == &b) return true;
  if (a.libraryName() != b.libraryName() || a.memberCount() != b.memberCount()) return false;
  for (std::size_t i = 0; i < a.memberCount(); ++i) {
    if (a.memberName(i) != b.memberName(i) || a.memberType(i) != b.memberType(i)) return false;
  }
  return true;
}

// Like BinaryFormatter, the first object of a class name defines the metadata that later
// objects with the same members refer to; an object whose members differ (a HashSet that never
// held an element has no Elements member) carries full metadata again.
void GraphEmitter::WriteClassHeader(const NrbfObject& object, std::int32_t id) {
  const NrbfClass& objectClass = object.objectClass();
  auto known = layouts_.find(objectClass.name());
  if (known != layouts_.end() && SameMembers(*known->second.objectClass, objectClass)) {
    Record(NrbfRecordType::ClassWithId);
    out_.WriteInt32(id);
    out_.WriteInt32(known->second.metadataId);
    return;
  }
  if (known == layouts_.end()) {
    layouts_.emplace(objectClass.name(), Layout{id, object.classHandle()});
  }
  bool system = objectClass.isSystemClass();
  Record(system ? NrbfRecordType::SystemClassWithMembersAndTypes
                : NrbfRecordType::ClassWithMembersAndTypes);
  out_.WriteInt32(id);
  out_.WriteString(objectClass.name());
  out_.WriteInt32(static_cast<std::int32_t>(objectClass.memberCount()));
  for (std::size_t i = 0; i < objectClass.memberCount(); ++i) {
    out_.WriteString(objectClass.memberName(i));
  }
  for (std::size_t i = 0; i < objectClass.memberCount(); ++i) {
    out_.WriteByte(static_cast<std::uint8_t>(objectClass.memberType(i).binaryType()));
  }
  for (std::size_t i = 0; i < objectClass.memberCount(); ++i) {
    WriteMemberType(objectClass.memberType(i));
  }
  if (!system) out_.WriteInt32(libraries_.at(objectClass.libraryName()));
}

void GraphEmitter::WriteMemberType(const NrbfMemberType& type) {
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

std::size_t ExpectedElements(const NrbfArray& array) {
  if (!IsRectangular(array.arrayType())) return array.size();
  std::size_t count = 1;
  for (std::int32_t length : array.lengths()) {
    if (length < 0) return SIZE_MAX;
    count *= static_cast<std::size_t>(length);
    if (count > INT32_MAX) return SIZE_MAX;
  }
  return count;
}

void GraphEmitter::WriteArray(const NrbfArray& array, std::int32_t id) {
  const NrbfMemberType& type = array.elementType();
  if (type.binaryType() == NrbfBinaryType::Class) {
    if (type.libraryName().empty()) throw NrbfError("array element Class type without a library");
    EnsureLibrary(type.libraryName());
  }
  if (array.size() > INT32_MAX || ExpectedElements(array) != array.size()) {
    throw NrbfError("array of " + std::to_string(array.size()) +
                    " elements does not match its shape");
  }
  auto length = static_cast<std::int32_t>(array.size());
  bool single = array.arrayType() == NrbfArrayType::Single;
  if (single && type.binaryType() == NrbfBinaryType::Primitive) {
    Record(NrbfRecordType::ArraySinglePrimitive);
    out_.WriteInt32(id);
    out_.WriteInt32(length);
    WriteMemberType(type);
  } else if (single && type.binaryType() == NrbfBinaryType::String) {
    Record(NrbfRecordType::ArraySingleString);
    out_.WriteInt32(id);
    out_.WriteInt32(length);
  } else if (single && type.binaryType() == NrbfBinaryType::Object) {
    Record(NrbfRecordType::ArraySingleObject);
    out_.WriteInt32(id);
    out_.WriteInt32(length);
  } else {
    Record(NrbfRecordType::BinaryArray);
    out_.WriteInt32(id);
    out_.WriteByte(static_cast<std::uint8_t>(array.arrayType()));
    out_.WriteInt32(static_cast<std::int32_t>(array.rank()));
    if (array.lengths().empty()) {
      out_.WriteInt32(length);
    } else {
      for (std::int32_t dimension : array.lengths())
        out_.WriteInt32(dimension);
    }
    for (std::int32_t bound : array.lowerBounds())
      out_.WriteInt32(bound);
    out_.WriteByte(static_cast<std::uint8_t>(type.binaryType()));
    WriteMemberType(type);
  }
  for (std::size_t i = 0; i < array.size(); ++i) {
    WriteValue(type, array.elements()[i], Slot::Element, 0, Place{.array = &array, .index = i});
  }
  FlushNulls();
}

void GraphEmitter::CheckFits(const NrbfMemberType& type, const NrbfValue& value,
                             const Place& where) {
  bool fits = true;
  switch (type.binaryType()) {
    case NrbfBinaryType::Primitive:
      fits = value.primitiveType() == type.primitiveType();
      break;
    case NrbfBinaryType::String:
      fits = value.IsNull() || value.kind() == NrbfValueKind::String;
      break;
    case NrbfBinaryType::ObjectArray:
    case NrbfBinaryType::StringArray:
    case NrbfBinaryType::PrimitiveArray:
      fits = value.IsNull() || value.kind() == NrbfValueKind::Array;
      break;
    default:
      break;  // Object and class types hold anything; the value's record says what it is
  }
  if (!fits) {
    throw NrbfError(where.Describe() + " is declared " + type.Describe() + " but holds " +
                    value.Describe());
  }
}

void GraphEmitter::WriteValue(const NrbfMemberType& type, const NrbfValue& value, Slot slot,
                              std::size_t depth, const Place& where) {
  CheckFits(type, value, where);
  // Everything but a raw primitive is a record one level below its holder.
  if (type.binaryType() != NrbfBinaryType::Primitive && depth >= NrbfWriter::kMaxDepth) {
    throw NrbfError("records would nest deeper than " + std::to_string(NrbfWriter::kMaxDepth) +
                    " at " + where.Describe() + " (a struct that contains itself?)");
  }
  if (value.IsNull()) {
    if (slot == Slot::Element) {
      ++pendingNulls_;
      return;
    }
    FlushNulls();
    Record(NrbfRecordType::ObjectNull);
    return;
  }
  FlushNulls();
  switch (value.kind()) {
    case NrbfValueKind::Primitive:
      if (type.binaryType() != NrbfBinaryType::Primitive) {
        Record(NrbfRecordType::MemberPrimitiveTyped);
        out_.WriteByte(static_cast<std::uint8_t>(value.primitiveType()));
      }
      out_.WritePrimitive(value);
      return;
    case NrbfValueKind::String:
      WriteString(*value.StringHandle());
      return;
    case NrbfValueKind::Object: {
      std::shared_ptr<NrbfObject> object = value.AsObject();
      if (object->valueType() && type.binaryType() != NrbfBinaryType::Object) {
        std::int32_t id = ids_.ForNested();
        EnsureLibrary(object->objectClass().libraryName());
        WriteObject(*object, id, depth + 1);
        return;
      }
      WriteReference(value);
      return;
    }
    case NrbfValueKind::Array:
      WriteReference(value);
      return;
    case NrbfValueKind::Null:
      return;
  }
}

void GraphEmitter::WriteString(const std::shared_ptr<const std::string>& text) {
  IdCounter::Id id = ids_.ForIdentity(text.get());
  if (!id.isNew) {
    Record(NrbfRecordType::MemberReference);
    out_.WriteInt32(id.id);
    return;
  }
  Record(NrbfRecordType::BinaryObjectString);
  out_.WriteInt32(id.id);
  out_.WriteString(*text);
}

void GraphEmitter::WriteReference(const NrbfValue& value) {
  Queued item;
  if (value.kind() == NrbfValueKind::Object) {
    item.object = value.AsObject();
  } else {
    item.array = value.AsArray();
  }
  IdCounter::Id id = ids_.ForIdentity(value.Identity());
  if (id.isNew) {
    item.id = id.id;
    queue_.push_back(std::move(item));
  }
  Record(NrbfRecordType::MemberReference);
  out_.WriteInt32(id.id);
}

void GraphEmitter::FlushNulls() {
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

}  // namespace

std::vector<std::uint8_t> NrbfWriter::Write(const NrbfValue& root) {
  return GraphEmitter().Emit(root);
}

}  // namespace storage
