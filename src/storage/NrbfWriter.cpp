/*
 * Encodes a graph by working through a queue that starts with the root. Writing an object or array
 * emits its values in order; one that is met for the first time gets an id, is referred to by it
 * and joins the back of the queue, while strings and value-type objects are mostly written on the
 * spot. Ids, known libraries and the pending run of nulls live in the shared NrbfEmitter, so the
 * order of calls to it shapes the stream.
 */
#include "storage/NrbfWriter.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "storage/NrbfArray.h"
#include "storage/NrbfEmitter.h"
#include "storage/NrbfObject.h"
#include "storage/NrbfRecordType.h"

namespace storage {
namespace {

// Where a value is written: it decides untyped versus typed primitives and pending null runs.
enum class Slot { Member, Element };

// Where a value sits, for messages: a member of an object or an element of an array. The text
// is made only when a message needs it.
struct Place {
  // Exactly one of the two pointers is set; `index` counts members or elements accordingly. Both
  // are borrowed for the length of the call.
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

// Holds the state of a single stream, so one emitter serves one Emit call.
class GraphEmitter {
 public:
  std::vector<std::uint8_t> Emit(const NrbfValue& root);

 private:
  // One of the three pointers is set, and it keeps the target alive until its record is written.
  // The id was already given out when the item was queued, because references to it may precede
  // the record.
  struct Queued {
    std::shared_ptr<NrbfObject> object;
    std::shared_ptr<NrbfArray> array;
    std::shared_ptr<const std::string> text;
    std::int32_t id = 0;
  };

  void WriteQueued(const Queued& item);
  void EnsureMemberLibraries(const NrbfObject& object);
  static const std::string& ArrayLibrary(const NrbfArray& array);
  void WriteObject(const NrbfObject& object, std::int32_t id, std::size_t depth);
  void WriteArray(const NrbfArray& array, std::int32_t id);
  void WriteValue(const NrbfMemberType& type, const NrbfValue& value, Slot slot, std::size_t depth,
                  const Place& where);
  void CheckFits(const NrbfMemberType& type, const NrbfValue& value, const Place& where);
  void WriteString(const std::shared_ptr<const std::string>& text);
  void WriteReference(const NrbfValue& value);
  void Record(NrbfRecordType type) { out_.Record(type); }

  NrbfEmitter out_;
  std::deque<Queued> queue_;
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
  // Registering the root's identity before anything else gives the header its id and lets a cycle
  // back to the root resolve to a reference.
  first.id = out_.ForIdentity(root.Identity()).id;
  out_.Header(first.id);
  queue_.push_back(std::move(first));
  while (!queue_.empty()) {
    // The item is moved out first because writing it may append more items to the queue.
    Queued item = std::move(queue_.front());
    queue_.pop_front();
    WriteQueued(item);
  }
  out_.End();
  return out_.Take();
}

// Writes one top-level record, preceded by the library it needs. Nesting depth starts again at 0
// here, so long chains of ordinary objects do not count towards the limit.
void GraphEmitter::WriteQueued(const Queued& item) {
  if (item.text) {
    out_.StringRecord(item.id, *item.text);
  } else if (item.object) {
    out_.EnsureLibrary(item.object->objectClass().libraryName());
    WriteObject(*item.object, item.id, 0);
  } else {
    out_.EnsureLibrary(ArrayLibrary(*item.array));
    WriteArray(*item.array, item.id);
  }
}

// Returns a reference, so the fallback string is static in order to outlive the call.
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
      out_.EnsureLibrary(value.AsObject()->objectClass().libraryName());
    } else if (value.kind() == NrbfValueKind::Array) {
      out_.EnsureLibrary(ArrayLibrary(*value.AsArray()));
    } else if (value.IsNull() && type.binaryType() == NrbfBinaryType::Class) {
      out_.EnsureLibrary(type.libraryName());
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
      out_.EnsureLibrary(type.libraryName());
    }
  }
  out_.EnsureLibrary(objectClass.libraryName());
}

void GraphEmitter::WriteObject(const NrbfObject& object, std::int32_t id, std::size_t depth) {
  // Libraries are records of their own and have to be out before the class header starts; from
  // there on the member values must follow directly.
  EnsureMemberLibraries(object);
  out_.ClassHeader(object.classHandle(), id);
  const NrbfClass& objectClass = object.objectClass();
  // Values carry no names in the stream, so they are written strictly in the class's member order.
  for (std::size_t i = 0; i < object.memberCount(); ++i) {
    WriteValue(objectClass.memberType(i), object.value(i), Slot::Member, depth,
               Place{.object = &object, .index = i});
  }
}

// Returns the element count the shape calls for, so lengths 2 and 3 give 6. SIZE_MAX marks an
// impossible shape, since WriteArray has already refused arrays that large. Checking after each
// factor keeps the product from growing without bound: 65536 by 65536 stops at the second length.
// Arrays that are not rectangular have no product to check and return their own size.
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
    out_.EnsureLibrary(type.libraryName());
  }
  // The size limit also protects the cast to int32 below, which would otherwise change the length.
  if (array.size() > INT32_MAX || ExpectedElements(array) != array.size()) {
    throw NrbfError("array of " + std::to_string(array.size()) +
                    " elements does not match its shape");
  }
  auto length = static_cast<std::int32_t>(array.size());
  bool single = array.arrayType() == NrbfArrayType::Single;
  // The compact records imply rank 1 and a zero lower bound, so only Single arrays may use them.
  // Single arrays of other element types, such as classes, take the general record.
  if (single && type.binaryType() == NrbfBinaryType::Primitive) {
    Record(NrbfRecordType::ArraySinglePrimitive);
    out_.out().WriteInt32(id);
    out_.out().WriteInt32(length);
    out_.MemberType(type);
  } else if (single && type.binaryType() == NrbfBinaryType::String) {
    Record(NrbfRecordType::ArraySingleString);
    out_.out().WriteInt32(id);
    out_.out().WriteInt32(length);
  } else if (single && type.binaryType() == NrbfBinaryType::Object) {
    Record(NrbfRecordType::ArraySingleObject);
    out_.out().WriteInt32(id);
    out_.out().WriteInt32(length);
  } else {
    Record(NrbfRecordType::BinaryArray);
    out_.out().WriteInt32(id);
    out_.out().WriteByte(static_cast<std::uint8_t>(array.arrayType()));
    out_.out().WriteInt32(static_cast<std::int32_t>(array.rank()));
    // Without stored lengths the element count serves as the one dimension. The field order is
    // fixed: rank, lengths, lower bounds if there are some, then the element type.
    if (array.lengths().empty()) {
      out_.out().WriteInt32(length);
    } else {
      for (std::int32_t dimension : array.lengths())
        out_.out().WriteInt32(dimension);
    }
    for (std::int32_t bound : array.lowerBounds())
      out_.out().WriteInt32(bound);
    out_.out().WriteByte(static_cast<std::uint8_t>(type.binaryType()));
    out_.MemberType(type);
  }
  for (std::size_t i = 0; i < array.size(); ++i) {
    // Depth is 0 because arrays are queued and written at the top level, never inside another
    // record.
    WriteValue(type, array.elements()[i], Slot::Element, 0, Place{.array = &array, .index = i});
  }
  // Nulls at the end have no later value to push them out: for "a", null, null the run of two is
  // still pending here.
  out_.FlushNulls();
}

// Compares the value with the declared type before its record is written. Primitives must match
// exactly, so an Int32 does not fit an Int64 member, and null fails because its primitive type is
// None. For array types only the kind is checked, not the element type.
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

// Writes one value in the form its declared type and place call for: raw, typed, in place or by
// reference.
void GraphEmitter::WriteValue(const NrbfMemberType& type, const NrbfValue& value, Slot slot,
                              std::size_t depth, const Place& where) {
  CheckFits(type, value, where);
  // Everything but a raw primitive is a record one level below its holder.
  if (type.binaryType() != NrbfBinaryType::Primitive && depth >= NrbfWriter::kMaxDepth) {
    throw NrbfError("records would nest deeper than " + std::to_string(NrbfWriter::kMaxDepth) +
                    " at " + where.Describe() + " (a struct that contains itself?)");
  }
  if (value.IsNull()) {
    // Element nulls are held back so that neighbours can share a record; member nulls take their
    // own path.
    if (slot == Slot::Element) {
      out_.NullElement();
    } else {
      out_.NullMember();
    }
    return;
  }
  // A pending run must come out before this value, or the elements would change places: for null,
  // null, "a" the run of two precedes the string.
  out_.FlushNulls();
  switch (value.kind()) {
    case NrbfValueKind::Primitive:
      // The reader knows the type of a declared primitive, so the bare bytes suffice. In an Object
      // member the value 5 as Int32 needs the record type and type code 8 ahead of them.
      if (type.binaryType() != NrbfBinaryType::Primitive) {
        Record(NrbfRecordType::MemberPrimitiveTyped);
        out_.out().WriteByte(static_cast<std::uint8_t>(value.primitiveType()));
      }
      out_.out().WritePrimitive(value);
      return;
    case NrbfValueKind::String:
      WriteString(*value.StringHandle());
      return;
    case NrbfValueKind::Object: {
      std::shared_ptr<NrbfObject> object = value.AsObject();
      // Value-type objects written in place are not looked up by identity, so one NrbfObject held
      // in two such members is written twice, under two ids.
      if (object->valueType() && type.binaryType() != NrbfBinaryType::Object) {
        // Keep this order: the id is drawn before the library and the nested members ask the
        // emitter for anything, and the numbering has to match BinaryFormatter's.
        std::int32_t id = out_.ForNested();
        out_.EnsureLibrary(object->objectClass().libraryName());
        WriteObject(*object, id, depth + 1);
        return;
      }
      WriteReference(value);
      return;
    }
    case NrbfValueKind::Array:
      WriteReference(value);
      return;
    // Nulls returned above; the case completes the switch.
    case NrbfValueKind::Null:
      return;
  }
}

// Goes by the string's address, not its text: two separately made strings with equal text are both
// written in full, while a shared one becomes a reference the second time.
void GraphEmitter::WriteString(const std::shared_ptr<const std::string>& text) {
  NrbfEmitter::Id id = out_.ForIdentity(text.get());
  if (!id.isNew) {
    out_.Reference(id.id);
    return;
  }
  out_.StringRecord(id.id, *text);
}

// Queues the target only when its id is new, which is what keeps shared objects to one record and
// ends cycles. The reference is written either way.
void GraphEmitter::WriteReference(const NrbfValue& value) {
  Queued item;
  if (value.kind() == NrbfValueKind::Object) {
    // Taking the owning pointer first makes an expired link throw before an id is asked for, and
    // keeps a weakly linked target alive while it is queued.
    item.object = value.AsObject();
  } else {
    item.array = value.AsArray();
  }
  NrbfEmitter::Id id = out_.ForIdentity(value.Identity());
  if (id.isNew) {
    item.id = id.id;
    queue_.push_back(std::move(item));
  }
  out_.Reference(id.id);
}

}  // namespace

// A fresh emitter per call keeps ids and libraries from carrying over; if encoding throws, no
// partial stream is returned.
std::vector<std::uint8_t> NrbfWriter::Write(const NrbfValue& root) {
  return GraphEmitter().Emit(root);
}

}  // namespace storage
