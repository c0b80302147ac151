#pragma once
// RecordWriter: writes a value of the app's typed records (see RecordCodec) straight to its
// stored bytes, without the object graph in between: the bytes are those of
// NrbfWriter::Write(Serializer::ToGraph(value)), byte for byte (the same records, ids, order,
// class metadata and null runs), at a fraction of the cost. Serializer::Serialize uses it.
//
// It walks the records as NrbfWriter walks their graph: breadth first from the root, a shared
// record written once and referred to by id elsewhere, a List, HashSet or Dictionary as its
// object and array records, enums and KeyValuePairs in place. The class metadata is the
// codecs' own (RecordClass, Codec<T>::Class, ...), and NrbfEmitter decides every byte beyond
// the order of the walk, for both writers.
//
// Pure function of its input; any thread, as long as no other thread changes the records while
// they are written. Failure: NrbfError, as NrbfWriter fails on the same value's graph (a text
// that is not UTF-8, a DateTime beyond DateTime.MaxValue).

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/DateTime.h"
#include "core/RecordFields.h"
#include "storage/CollectionSizes.h"
#include "storage/NrbfEmitter.h"
#include "storage/RecordCodec.h"

namespace storage {

// Where a value is written: null elements are folded into runs, null members are not.
enum class RecordSlotKind { Member, Element };

class RecordWriter {
 public:
  // The stream of `value`; none for an absent record (a null shared_ptr).
  template <class T>
  static std::optional<std::vector<uint8_t>> Write(const T& value);

  // ---- For the slot writers (RecordSlot<T>) below. ----
  // Writes the top-level record of an object or array the walk reached, given its id.
  using WriteQueued = void (*)(RecordWriter& writer, const void* value, int32_t id);
  NrbfEmitter& out() { return out_; }
  // A reference to an object known by `identity` (a shared record, a comparer); the object is
  // queued the first time it is referred to.
  void ReferShared(const void* identity, WriteQueued write, const void* value);
  // A reference to a new object (a List, HashSet, Dictionary or array of one), queued.
  void ReferFresh(WriteQueued write, const void* value);

 private:
  struct Queued {
    WriteQueued write = nullptr;
    const void* value = nullptr;
    int32_t id = 0;
  };

  template <class T>
  void Root(const T& value);
  void Start(int32_t rootId, WriteQueued write, const void* value);
  std::vector<uint8_t> Finish();

  NrbfEmitter out_;
  std::deque<Queued> queue_;
};

// How a value of type T is written where a member or element of its declared member type
// (Codec<T>::MemberType()) holds it: Write puts its records in the slot; the object-like
// types also have WriteObject, which writes their queued top-level record.
template <class T>
struct RecordSlot;

template <class T, void (NrbfByteWriter::*Raw)(T)>
struct PrimitiveSlot {
  static void Write(RecordWriter& writer, const T& value, RecordSlotKind) {
    writer.out().FlushNulls();
    (writer.out().out().*Raw)(value);
  }
};

template <>
struct RecordSlot<bool> : PrimitiveSlot<bool, &NrbfByteWriter::WriteBoolean> {};
template <>
struct RecordSlot<int32_t> : PrimitiveSlot<int32_t, &NrbfByteWriter::WriteInt32> {};
template <>
struct RecordSlot<int64_t> : PrimitiveSlot<int64_t, &NrbfByteWriter::WriteInt64> {};
template <>
struct RecordSlot<double> : PrimitiveSlot<double, &NrbfByteWriter::WriteDouble> {};

template <>
struct RecordSlot<core::DateTime> {
  static void Write(RecordWriter& writer, const core::DateTime& value, RecordSlotKind) {
    writer.out().FlushNulls();
    writer.out().out().WriteDateTime(NrbfDateTime{value.ToBinary()});
  }
};

template <>
struct RecordSlot<std::string> {
  static void Write(RecordWriter& writer, const std::string& value, RecordSlotKind) {
    NrbfEmitter& out = writer.out();
    out.FlushNulls();
    out.StringRecord(out.ForFresh(), value);
  }
};

// An object of `objectClass` written in place of its member or element (a .NET struct).
template <class F>
void WriteInPlace(RecordWriter& writer, const std::shared_ptr<const NrbfClass>& objectClass,
                  F&& writeMembers) {
  NrbfEmitter& out = writer.out();
  out.FlushNulls();
  const int32_t id = out.ForNested();
  out.EnsureObjectLibraries(*objectClass);
  out.ClassHeader(objectClass, id);
  writeMembers();
}

template <core::RecordEnum E>
struct RecordSlot<E> {
  static void Write(RecordWriter& writer, const E& value, RecordSlotKind) {
    WriteInPlace(writer, Codec<E>::Class(),
                 [&] { writer.out().out().WriteInt32(static_cast<int32_t>(value)); });
  }
};

template <core::Record R>
struct RecordSlot<std::shared_ptr<R>> {
  static void Write(RecordWriter& writer, const std::shared_ptr<R>& record, RecordSlotKind slot) {
    if (!record) {
      if (slot == RecordSlotKind::Element) {
        writer.out().NullElement();
      } else {
        writer.out().NullMember();
      }
      return;
    }
    writer.out().FlushNulls();
    writer.ReferShared(record.get(), &WriteObject, record.get());
  }
  static void WriteObject(RecordWriter& writer, const void* value, int32_t id) {
    const auto& record = *static_cast<const R*>(value);
    const auto& recordClass = RecordClass<R>();
    writer.out().EnsureObjectLibraries(*recordClass);
    writer.out().ClassHeader(recordClass, id);
    std::apply(
        [&](const auto&... field) {
          (RecordSlot<typename std::remove_cvref_t<decltype(field)>::Type>::Write(
               writer, record.*(field.member), RecordSlotKind::Member),
           ...);
        },
        R::Fields());
  }
};

// The elements of a one-dimensional array of `elementType`: `count` values, then `empty` slots
// holding the element type's empty value.
template <class T, class Values>
void WriteArray(RecordWriter& writer, const NrbfMemberType& elementType, int32_t id,
                const Values& values, size_t empty) {
  NrbfEmitter& out = writer.out();
  static const std::string kSystem;
  const std::string& library =
      elementType.binaryType() == NrbfBinaryType::Class ? elementType.libraryName() : kSystem;
  out.EnsureLibrary(library);
  out.SingleArrayHeader(elementType, id, static_cast<int32_t>(values.size() + empty));
  for (const auto& value : values)
    RecordSlot<T>::Write(writer, value, RecordSlotKind::Element);
  if constexpr (std::is_arithmetic_v<T>) {
    for (size_t i = 0; i < empty; ++i)
      RecordSlot<T>::Write(writer, T{}, RecordSlotKind::Element);
  } else {
    static_assert(!std::is_same_v<T, core::DateTime>, "a List of DateTime has no empty slot");
    out.NullElement(empty);
  }
  out.FlushNulls();
}

template <class T>
struct RecordSlot<std::vector<T>> {
  static void Write(RecordWriter& writer, const std::vector<T>& list, RecordSlotKind) {
    writer.out().FlushNulls();
    writer.ReferFresh(&WriteObject, &list);
  }
  static void WriteObject(RecordWriter& writer, const void* value, int32_t id) {
    const auto& list = *static_cast<const std::vector<T>*>(value);
    const auto& listClass = Codec<std::vector<T>>::Class();
    const auto count = static_cast<int32_t>(list.size());
    writer.out().EnsureObjectLibraries(*listClass);
    writer.out().ClassHeader(listClass, id);
    writer.ReferFresh(&WriteItems, &list);
    writer.out().out().WriteInt32(count);  // _size
    writer.out().out().WriteInt32(count);  // _version
  }
  static void WriteItems(RecordWriter& writer, const void* value, int32_t id) {
    const auto& list = *static_cast<const std::vector<T>*>(value);
    const auto count = static_cast<int32_t>(list.size());
    const auto capacity = static_cast<size_t>(CollectionSizes::ListCapacity(count));
    WriteArray<T>(writer, Codec<std::vector<T>>::ElementType(), id, list, capacity - list.size());
  }
};

// The members a HashSet and a Dictionary share: Version, Comparer, the bucket count and, once
// the collection held anything, a reference to its elements' array.
template <class Collection>
void WriteHashedCollection(RecordWriter& writer, const HashedCollectionClasses& classes,
                           const std::shared_ptr<const NrbfClass>& comparerClass,
                           const Collection& collection, int32_t id,
                           RecordWriter::WriteQueued writeElements);

// The shared default comparer of a HashSet or Dictionary: an object without members.
void WriteComparerObject(RecordWriter& writer, const void* comparerClass, int32_t id);

template <>
struct RecordSlot<std::set<int32_t>> {
  static void Write(RecordWriter& writer, const std::set<int32_t>& set, RecordSlotKind) {
    writer.out().FlushNulls();
    writer.ReferFresh(&WriteObject, &set);
  }
  static void WriteObject(RecordWriter& writer, const void* value, int32_t id) {
    using SetCodec = Codec<std::set<int32_t>>;
    WriteHashedCollection(writer, SetCodec::Classes(), SetCodec::ComparerClass(),
                          *static_cast<const std::set<int32_t>*>(value), id, &WriteElements);
  }
  static void WriteElements(RecordWriter& writer, const void* value, int32_t id) {
    const auto& set = *static_cast<const std::set<int32_t>*>(value);
    WriteArray<int32_t>(writer, Codec<std::set<int32_t>>::ElementType(), id, set, 0);
  }
};

template <core::RecordEnum K>
struct RecordSlot<std::map<K, std::string>> {
  using MapCodec = Codec<std::map<K, std::string>>;
  static void Write(RecordWriter& writer, const std::map<K, std::string>& map, RecordSlotKind) {
    writer.out().FlushNulls();
    writer.ReferFresh(&WriteObject, &map);
  }
  static void WriteObject(RecordWriter& writer, const void* value, int32_t id) {
    WriteHashedCollection(writer, MapCodec::Classes(), MapCodec::ComparerClass(),
                          *static_cast<const std::map<K, std::string>*>(value), id, &WritePairs);
  }
  static void WritePairs(RecordWriter& writer, const void* value, int32_t id) {
    const auto& map = *static_cast<const std::map<K, std::string>*>(value);
    NrbfEmitter& out = writer.out();
    out.SingleArrayHeader(MapCodec::PairType(), id, static_cast<int32_t>(map.size()));
    for (const auto& pair : map) {
      WriteInPlace(writer, MapCodec::PairClass(), [&] {
        RecordSlot<K>::Write(writer, pair.first, RecordSlotKind::Member);
        RecordSlot<std::string>::Write(writer, pair.second, RecordSlotKind::Member);
      });
    }
    out.FlushNulls();
  }
};

template <class Collection>
void WriteHashedCollection(RecordWriter& writer, const HashedCollectionClasses& classes,
                           const std::shared_ptr<const NrbfClass>& comparerClass,
                           const Collection& collection, int32_t id,
                           RecordWriter::WriteQueued writeElements) {
  NrbfEmitter& out = writer.out();
  const auto count = static_cast<int32_t>(collection.size());
  const auto& objectClass = count > 0 ? classes.held : classes.neverHeld;
  out.EnsureObjectLibraries(*objectClass);
  out.ClassHeader(objectClass, id);
  out.out().WriteInt32(count);  // Version
  writer.ReferShared(comparerClass.get(), &WriteComparerObject, &comparerClass);
  out.out().WriteInt32(CollectionSizes::HashSize(count));
  if (count > 0) writer.ReferFresh(writeElements, &collection);
}

template <class T>
std::optional<std::vector<uint8_t>> RecordWriter::Write(const T& value) {
  RecordWriter writer;
  if constexpr (requires { value.get(); }) {
    if (!value) return std::nullopt;
  }
  writer.Root(value);
  return writer.Finish();
}

template <class T>
void RecordWriter::Root(const T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    const int32_t id = out_.ForFresh();
    out_.Header(id);
    out_.StringRecord(id, value);
  } else if constexpr (core::Record<T>) {
    Start(out_.ForFresh(), &RecordSlot<std::shared_ptr<T>>::WriteObject, &value);
  } else if constexpr (requires { value.get(); }) {
    Start(out_.ForIdentity(value.get()).id, &RecordSlot<T>::WriteObject, value.get());
  } else {
    Start(out_.ForFresh(), &RecordSlot<T>::WriteObject, &value);
  }
}

}  // namespace storage
