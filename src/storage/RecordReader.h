#pragma once
// RecordReader: reads the app's typed records (see RecordCodec) straight from their stored
// bytes, without the object graph in between, for the streams BinaryFormatter and RecordWriter
// write; Serializer::DeSerialize tries it first.
//
// It takes a stream only when it can give exactly what NrbfReader::Read and the codecs would:
// the records in the order those writers put them (the root first, then each object or array
// after the record that first refers to it), every class with member types, member lists that
// are the codecs' own (names in order, types the codecs read), Lists, HashSets and
// Dictionaries as .NET lays them out, and every check NrbfReader makes (ids, libraries,
// lengths, slot limit, trailing bytes, ...). For anything else (a record nothing refers to, a
// reference to a record read in place, an untyped class, an unknown member, bytes NrbfReader
// would refuse, ...) it gives up on the whole stream and returns nothing, so that the generic
// path decides, value or error. It never throws NrbfError and never returns a value the
// generic path would not.
//
// Safety: every read is bounds-checked; counts are checked against the bytes left and the slot
// limit before anything is allocated for them; ids beyond what the input could number are not
// taken; every loop consumes input.
//
// Pure function of its input; any thread.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/DateTime.h"
#include "core/RecordFields.h"
#include "storage/NrbfByteReader.h"
#include "storage/NrbfMemberType.h"
#include "storage/NrbfRecordType.h"
#include "storage/RecordCodec.h"

namespace storage {

class RecordReader {
 public:
  // The value of T the stream holds, or none when this reader does not take the stream.
  template <class T>
  static std::optional<T> TryRead(std::span<const uint8_t> bytes);

  // ---- For the field readers (RecordField<T>) below. ----

  // The metadata of a class record with member types.
  struct Meta {
    std::string name;
    std::vector<std::string> memberNames;
    std::vector<NrbfMemberType> memberTypes;
    // The reader this class was last found to fit (a Tag<T>()), so that it is checked once.
    mutable const void* fits = nullptr;

    size_t memberCount() const { return memberNames.size(); }
  };
  // One record read where a member or element belongs.
  struct Slot {
    enum class Kind { Object, String, Reference, Nulls };
    Kind kind = Kind::Nulls;
    int32_t id = 0;              // Reference: the id it names
    const Meta* meta = nullptr;  // Object: its members follow
    std::string_view text;       // String: the bytes as stored
    size_t nulls = 0;            // Nulls
  };
  // A record at the top level: an object (its members follow), an array (its elements
  // follow) or a string.
  struct Top {
    enum class Kind { Object, Array, String };
    Kind kind = Kind::Object;
    int32_t id = 0;
    const Meta* meta = nullptr;                           // Object
    NrbfRecordType record = NrbfRecordType::ClassWithId;  // Array: its record type
    NrbfMemberType elementType;                           // Array
    size_t count = 0;                                     // Array: its length
    std::string_view text;                                // String
  };
  struct Entry;
  // Reads the top-level record an entry waits for.
  using ReadQueued = void (*)(RecordReader& reader, Entry& entry, const Top& top);
  // A record referred to before it is read, and where it goes.
  struct Entry {
    ReadQueued read = nullptr;
    const void* tag = nullptr;  // what it is read as
    void* target = nullptr;
    std::shared_ptr<void> record;  // a shared record, made at the first reference
    int32_t size = 0;              // a List's _size, for its array
    bool defined = false;
  };

  // A distinct address per reader type: what an entry or a class fits.
  template <class T>
  static const void* Tag() {
    static const char tag = 0;
    return &tag;
  }

  // Gives up on the stream: TryRead returns nothing.
  [[noreturn]] static void Unhandled();
  struct GiveUp {};

  NrbfByteReader& in() { return in_; }
  Slot ReadSlot();
  // Reads `count` elements of a non-primitive array, calling element(index, slot) for each
  // value and reference and counting null runs; the nulls are left to the caller's defaults.
  template <class F>
  void ReadElements(size_t count, F&& element);
  // Checks, once per class and reader, that `meta` fits; gives up unless it does.
  template <class F>
  void Fit(const Meta& meta, const void* tag, F&& fits) {
    if (meta.fits == tag) return;
    if (!fits(meta)) Unhandled();
    meta.fits = tag;
  }

  // References, by the id a slot named.
  template <core::Record R>
  std::shared_ptr<R> ReferRecord(int32_t id);
  // A reference to an object or array that only this slot names (a List and its array, a
  // HashSet, a Dictionary and theirs); `size` is set later through the entry returned.
  Entry& ReferNew(int32_t id, ReadQueued read, const void* tag, void* target);
  // A reference whose target is read but not kept (a collection's comparer).
  void ReferIgnored(int32_t id);
  // The stored bytes of the string record `id` names.
  std::string_view StringAt(int32_t id);
  static void AssignText(std::string& out, std::string_view stored);

 private:
  explicit RecordReader(std::span<const uint8_t> bytes);

  // Cells of the table of positive ids: what an id names.
  enum class Cell : uint32_t { Unused = 0, Entry = 1, String = 2, Defined = 3 };
  static constexpr uint32_t kCellBits = 2;

  void ReadHeader(int32_t& rootId);
  int32_t ReadObjectId();
  void Run(int32_t rootId, ReadQueued read, const void* tag, void* target,
           std::shared_ptr<void> record);
  bool ReadTop(Top& top);
  void ReadLibrary();
  const Meta& ReadClassRecord(NrbfRecordType type, int32_t& id);
  NrbfMemberType ReadMemberType(NrbfBinaryType binaryType);
  NrbfPrimitiveType ReadPrimitiveType();
  int32_t ReadCount();
  void ReadArrayRecord(NrbfRecordType type, Top& top);
  uint32_t& CellOf(int32_t id);
  void Define(int32_t id, Cell cell, uint32_t index);
  Entry& NewEntry(uint32_t& cell);
  void ChargeSlots(uint64_t count);
  static void ReadIgnored(RecordReader& reader, Entry& entry, const Top& top);

  std::span<const uint8_t> bytes_;
  NrbfByteReader in_;
  size_t maxId_ = 0;
  size_t slots_ = 0;
  size_t maxSlots_ = 0;
  std::vector<uint32_t> positive_;  // by id: Cell in the low bits, an index above
  std::vector<uint8_t> negative_;   // by -id: defined
  std::deque<Entry> entries_;
  std::vector<std::pair<uint32_t, uint32_t>> strings_;  // offset and length of each string
  std::deque<Meta> metas_;
  std::unordered_map<int32_t, const Meta*> metaById_;
  std::unordered_map<int32_t, std::string> libraries_;
  size_t pending_ = 0;  // entries not yet read
};

// How a field, element or root of type T is read: Accepts says whether a member of that
// declared type can hold it as the codecs read it, Read reads it from a member slot.
template <class T>
struct RecordField;

bool IsObjectType(const NrbfMemberType& type);  // Class or SystemClass

template <class T, NrbfPrimitiveType Kind>
struct PrimitiveField {
  static bool Accepts(const NrbfMemberType& type) {
    return type.binaryType() == NrbfBinaryType::Primitive && type.primitiveType() == Kind;
  }
};

template <>
struct RecordField<bool> : PrimitiveField<bool, NrbfPrimitiveType::Boolean> {
  static void Read(RecordReader& reader, bool& out) { out = reader.in().ReadByte() != 0; }
};
template <>
struct RecordField<int32_t> : PrimitiveField<int32_t, NrbfPrimitiveType::Int32> {
  static void Read(RecordReader& reader, int32_t& out) { out = reader.in().ReadInt32(); }
};
template <>
struct RecordField<int64_t> : PrimitiveField<int64_t, NrbfPrimitiveType::Int64> {
  static void Read(RecordReader& reader, int64_t& out) { out = reader.in().ReadInt64(); }
};
template <>
struct RecordField<double> : PrimitiveField<double, NrbfPrimitiveType::Double> {
  static void Read(RecordReader& reader, double& out) { out = reader.in().ReadDouble(); }
};
template <>
struct RecordField<core::DateTime> : PrimitiveField<core::DateTime, NrbfPrimitiveType::DateTime> {
  static void Read(RecordReader& reader, core::DateTime& out) {
    const NrbfValue value = reader.in().ReadPrimitive(NrbfPrimitiveType::DateTime);
    out = core::DateTime::FromBinary(value.As<NrbfDateTime>().raw);
  }
};

template <>
struct RecordField<std::string> {
  static bool Accepts(const NrbfMemberType& type) {
    return type.binaryType() == NrbfBinaryType::String;
  }
  static void Read(RecordReader& reader, std::string& out) { Take(reader, reader.ReadSlot(), out); }
  // A string, a reference to one, or null (read as empty).
  static void Take(RecordReader& reader, const RecordReader::Slot& slot, std::string& out) {
    using Kind = RecordReader::Slot::Kind;
    if (slot.kind == Kind::String) {
      RecordReader::AssignText(out, slot.text);
    } else if (slot.kind == Kind::Reference) {
      RecordReader::AssignText(out, reader.StringAt(slot.id));
    } else if (slot.kind == Kind::Nulls && slot.nulls == 1) {
      out.clear();
    } else {
      RecordReader::Unhandled();
    }
  }
};

template <core::RecordEnum E>
struct RecordField<E> {
  static bool Accepts(const NrbfMemberType& type) { return IsObjectType(type); }
  static void Read(RecordReader& reader, E& out) {
    const RecordReader::Slot slot = reader.ReadSlot();
    if (slot.kind != RecordReader::Slot::Kind::Object) RecordReader::Unhandled();
    reader.Fit(*slot.meta, RecordReader::Tag<E>(), [](const RecordReader::Meta& meta) {
      return ClassNameMatches(meta.name, Codec<E>::Name()) && meta.memberCount() == 1 &&
             meta.memberNames[0] == "value__" &&
             meta.memberTypes[0] == NrbfMemberType::Primitive(NrbfPrimitiveType::Int32);
    });
    out = static_cast<E>(reader.in().ReadInt32());
  }
};

// The fields of a record, from an object of a class that fits it.
template <core::Record R>
void ReadRecordFields(RecordReader& reader, const RecordReader::Meta& meta, R& record) {
  reader.Fit(meta, RecordReader::Tag<R>(), [](const RecordReader::Meta& found) {
    if (!ClassNameMatches(found.name, R::kClassName) ||
        found.memberCount() != core::FieldCount<R>()) {
      return false;
    }
    size_t i = 0;
    bool fits = true;
    std::apply(
        [&](const auto&... field) {
          ((fits = fits && found.memberNames[i] == field.name &&
                   RecordField<typename std::remove_cvref_t<decltype(field)>::Type>::Accepts(
                       found.memberTypes[i]),
            ++i),
           ...);
        },
        R::Fields());
    return fits;
  });
  std::apply(
      [&](const auto&... field) {
        (RecordField<typename std::remove_cvref_t<decltype(field)>::Type>::Read(
             reader, record.*(field.member)),
         ...);
      },
      R::Fields());
}

template <core::Record R>
struct RecordField<std::shared_ptr<R>> {
  static bool Accepts(const NrbfMemberType& type) { return IsObjectType(type); }
  static void Read(RecordReader& reader, std::shared_ptr<R>& out) {
    const RecordReader::Slot slot = reader.ReadSlot();
    Take(reader, slot, out);
  }
  // A reference or null; a record written in place is not one these writers write.
  static void Take(RecordReader& reader, const RecordReader::Slot& slot, std::shared_ptr<R>& out) {
    if (slot.kind == RecordReader::Slot::Kind::Reference) {
      out = reader.ReferRecord<R>(slot.id);
    } else if (slot.kind == RecordReader::Slot::Kind::Nulls && slot.nulls == 1) {
      out.reset();
    } else {
      RecordReader::Unhandled();
    }
  }
  static void ReadQueued(RecordReader& reader, RecordReader::Entry& entry,
                         const RecordReader::Top& top) {
    if (top.kind != RecordReader::Top::Kind::Object) RecordReader::Unhandled();
    ReadRecordFields(reader, *top.meta, *static_cast<R*>(entry.target));
  }
};

// The elements of a List's array: the first `size` go to `list`, the rest must be empty.
template <class T>
struct ListElements {
  static void Read(RecordReader& reader, const RecordReader::Top& top, std::vector<T>& list,
                   size_t size) {
    if constexpr (std::is_arithmetic_v<T>) {
      if (top.record != NrbfRecordType::ArraySinglePrimitive ||
          !RecordField<T>::Accepts(top.elementType)) {
        RecordReader::Unhandled();
      }
      list.resize(size);
      for (size_t i = 0; i < top.count; ++i) {
        T value{};
        RecordField<T>::Read(reader, value);
        if (i < size) list[i] = value;
      }
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (top.record != NrbfRecordType::ArraySingleString) RecordReader::Unhandled();
      list.resize(size);
      reader.ReadElements(top.count, [&](size_t i, const RecordReader::Slot& slot) {
        if (i < size) {
          RecordField<std::string>::Take(reader, slot, list[i]);
        } else if (slot.kind != RecordReader::Slot::Kind::String) {
          RecordReader::Unhandled();
        }
      });
    } else if constexpr (requires(T record) { record.get(); }) {
      const bool objects = top.record == NrbfRecordType::ArraySingleObject ||
                           (top.record == NrbfRecordType::BinaryArray &&
                            (IsObjectType(top.elementType) ||
                             top.elementType.binaryType() == NrbfBinaryType::Object));
      if (!objects) RecordReader::Unhandled();
      list.resize(size);
      reader.ReadElements(top.count, [&](size_t i, const RecordReader::Slot& slot) {
        if (i >= size) RecordReader::Unhandled();  // past the size: nulls only
        RecordField<T>::Take(reader, slot, list[i]);
      });
    } else {
      RecordReader::Unhandled();
    }
  }
};

template <class T>
struct RecordField<std::vector<T>> {
  static bool Accepts(const NrbfMemberType& type) { return IsObjectType(type); }
  static void Read(RecordReader& reader, std::vector<T>& out) {
    const RecordReader::Slot slot = reader.ReadSlot();
    if (slot.kind == RecordReader::Slot::Kind::Reference) {
      reader.ReferNew(slot.id, &ReadQueued, RecordReader::Tag<std::vector<T>>(), &out);
    } else if (slot.kind != RecordReader::Slot::Kind::Nulls || slot.nulls != 1) {
      RecordReader::Unhandled();
    }
  }
  // The List object: _items, _size, _version.
  static void ReadQueued(RecordReader& reader, RecordReader::Entry& entry,
                         const RecordReader::Top& top) {
    if (top.kind != RecordReader::Top::Kind::Object) RecordReader::Unhandled();
    reader.Fit(*top.meta, RecordReader::Tag<std::vector<T>>(), [](const RecordReader::Meta& meta) {
      const NrbfMemberType int32 = NrbfMemberType::Primitive(NrbfPrimitiveType::Int32);
      const NrbfBinaryType items =
          meta.memberTypes.empty() ? NrbfBinaryType::Primitive : meta.memberTypes[0].binaryType();
      return ClassNameMatches(meta.name, Codec<std::vector<T>>::Name()) &&
             meta.memberNames == std::vector<std::string>{"_items", "_size", "_version"} &&
             items != NrbfBinaryType::Primitive && items != NrbfBinaryType::String &&
             meta.memberTypes[1] == int32 && meta.memberTypes[2] == int32;
    });
    auto& list = *static_cast<std::vector<T>*>(entry.target);
    const RecordReader::Slot items = reader.ReadSlot();
    RecordReader::Entry* array = nullptr;
    if (items.kind == RecordReader::Slot::Kind::Reference) {
      array = &reader.ReferNew(items.id, &ReadItems, RecordReader::Tag<T>(), &list);
    } else if (items.kind != RecordReader::Slot::Kind::Nulls || items.nulls != 1) {
      RecordReader::Unhandled();
    }
    const int32_t size = reader.in().ReadInt32();
    reader.in().ReadInt32();  // _version
    if (size < 0 || (array == nullptr && size != 0)) RecordReader::Unhandled();
    if (array != nullptr) array->size = size;
  }
  static void ReadItems(RecordReader& reader, RecordReader::Entry& entry,
                        const RecordReader::Top& top) {
    if (top.kind != RecordReader::Top::Kind::Array) RecordReader::Unhandled();
    const auto size = static_cast<size_t>(entry.size);
    if (size > top.count) RecordReader::Unhandled();
    ListElements<T>::Read(reader, top, *static_cast<std::vector<T>*>(entry.target), size);
  }
};

// The members a HashSet and a Dictionary share: Version, Comparer, the bucket count member
// `sizeMember` and, when the collection held anything, `elementsMember`; the elements'
// reference is passed to `elements` (with the bucket count), a null one is skipped.
template <class F>
void ReadHashedCollection(RecordReader& reader, const RecordReader::Top& top, const void* tag,
                          std::string_view className, const char* sizeMember,
                          const char* elementsMember, F&& elements);

template <>
struct RecordField<std::set<int32_t>> {
  static bool Accepts(const NrbfMemberType& type) { return IsObjectType(type); }
  static void Read(RecordReader& reader, std::set<int32_t>& out);
  static void ReadQueued(RecordReader& reader, RecordReader::Entry& entry,
                         const RecordReader::Top& top);
  static void ReadElements(RecordReader& reader, RecordReader::Entry& entry,
                           const RecordReader::Top& top);
};

template <core::RecordEnum K>
struct RecordField<std::map<K, std::string>> {
  using Map = std::map<K, std::string>;
  static bool Accepts(const NrbfMemberType& type) { return IsObjectType(type); }
  static void Read(RecordReader& reader, Map& out) {
    const RecordReader::Slot slot = reader.ReadSlot();
    if (slot.kind == RecordReader::Slot::Kind::Reference) {
      reader.ReferNew(slot.id, &ReadQueued, RecordReader::Tag<Map>(), &out);
    } else if (slot.kind != RecordReader::Slot::Kind::Nulls || slot.nulls != 1) {
      RecordReader::Unhandled();
    }
  }
  static void ReadQueued(RecordReader& reader, RecordReader::Entry& entry,
                         const RecordReader::Top& top) {
    ReadHashedCollection(reader, top, RecordReader::Tag<Map>(), Codec<Map>::Name(), "HashSize",
                         "KeyValuePairs", [&](int32_t id, int32_t hashSize) {
                           // A map without buckets keeps no entry: its pairs are not read.
                           if (hashSize == 0) RecordReader::Unhandled();
                           reader.ReferNew(id, &ReadPairs, RecordReader::Tag<K>(), entry.target);
                         });
  }
  // The KeyValuePairs array: each element a KeyValuePair written in place.
  static void ReadPairs(RecordReader& reader, RecordReader::Entry& entry,
                        const RecordReader::Top& top) {
    if (top.kind != RecordReader::Top::Kind::Array || top.record != NrbfRecordType::BinaryArray ||
        !IsObjectType(top.elementType)) {
      RecordReader::Unhandled();
    }
    auto& map = *static_cast<Map*>(entry.target);
    reader.ReadElements(top.count, [&](size_t, const RecordReader::Slot& slot) {
      if (slot.kind != RecordReader::Slot::Kind::Object) RecordReader::Unhandled();
      reader.Fit(*slot.meta, RecordReader::Tag<std::pair<K, std::string>>(),
                 [](const RecordReader::Meta& meta) {
                   return ClassNameMatches(meta.name, Codec<Map>::PairName()) &&
                          meta.memberNames == std::vector<std::string>{"key", "value"} &&
                          IsObjectType(meta.memberTypes[0]) &&
                          meta.memberTypes[1].binaryType() == NrbfBinaryType::String;
                 });
      K key{};
      std::string text;
      RecordField<K>::Read(reader, key);
      RecordField<std::string>::Read(reader, text);
      map[key] = std::move(text);
    });
  }
};

template <class F>
void ReadHashedCollection(RecordReader& reader, const RecordReader::Top& top, const void* tag,
                          std::string_view className, const char* sizeMember,
                          const char* elementsMember, F&& elements) {
  using Slot = RecordReader::Slot;
  if (top.kind != RecordReader::Top::Kind::Object) RecordReader::Unhandled();
  reader.Fit(*top.meta, tag, [&](const RecordReader::Meta& meta) {
    const NrbfMemberType int32 = NrbfMemberType::Primitive(NrbfPrimitiveType::Int32);
    const size_t count = meta.memberCount();
    if (!ClassNameMatches(meta.name, className) || (count != 3 && count != 4)) return false;
    if (meta.memberNames[0] != "Version" || meta.memberNames[1] != "Comparer" ||
        meta.memberNames[2] != sizeMember) {
      return false;
    }
    if (meta.memberTypes[0] != int32 || !IsObjectType(meta.memberTypes[1]) ||
        meta.memberTypes[2] != int32) {
      return false;
    }
    return count == 3 || (meta.memberNames[3] == elementsMember &&
                          (IsObjectType(meta.memberTypes[3]) ||
                           meta.memberTypes[3].binaryType() == NrbfBinaryType::PrimitiveArray));
  });
  reader.in().ReadInt32();  // Version
  const Slot comparer = reader.ReadSlot();
  if (comparer.kind == Slot::Kind::Reference) {
    reader.ReferIgnored(comparer.id);
  } else if (comparer.kind != Slot::Kind::Nulls || comparer.nulls != 1) {
    RecordReader::Unhandled();
  }
  const int32_t buckets = reader.in().ReadInt32();
  if (top.meta->memberCount() == 4) {
    const Slot slot = reader.ReadSlot();
    if (slot.kind == Slot::Kind::Reference) {
      elements(slot.id, buckets);
    } else if (slot.kind != Slot::Kind::Nulls || slot.nulls != 1) {
      RecordReader::Unhandled();
    }
  }
}

template <class F>
void RecordReader::ReadElements(size_t count, F&& element) {
  size_t index = 0;
  while (index < count) {
    const Slot slot = ReadSlot();
    if (slot.kind == Slot::Kind::Nulls) {
      if (slot.nulls > count - index) Unhandled();
      index += slot.nulls;
      continue;
    }
    element(index, slot);
    ++index;
  }
}

template <core::Record R>
std::shared_ptr<R> RecordReader::ReferRecord(int32_t id) {
  uint32_t& cell = CellOf(id);
  if ((cell & ((1u << kCellBits) - 1)) == static_cast<uint32_t>(Cell::Unused)) {
    auto record = std::make_shared<R>();
    Entry& entry = NewEntry(cell);
    entry.read = &RecordField<std::shared_ptr<R>>::ReadQueued;
    entry.tag = Tag<R>();
    entry.target = record.get();
    entry.record = record;
    return record;
  }
  if ((cell & ((1u << kCellBits) - 1)) != static_cast<uint32_t>(Cell::Entry)) Unhandled();
  const Entry& entry = entries_[cell >> kCellBits];
  if (entry.tag != Tag<R>()) Unhandled();
  return std::static_pointer_cast<R>(entry.record);
}

template <class T>
std::optional<T> RecordReader::TryRead(std::span<const uint8_t> bytes) {
  std::optional<T> value(std::in_place);
  try {
    RecordReader reader(bytes);
    int32_t rootId = 0;
    reader.ReadHeader(rootId);
    if constexpr (std::is_same_v<T, std::string>) {
      reader.Run(rootId, nullptr, Tag<std::string>(), &*value, nullptr);
    } else if constexpr (core::Record<T>) {
      // The root object, read into the value itself.
      reader.Run(rootId, &RecordField<std::shared_ptr<T>>::ReadQueued, Tag<std::optional<T>>(),
                 &*value, nullptr);
    } else if constexpr (requires { value->get(); }) {
      using R = typename T::element_type;
      auto record = std::make_shared<R>();
      *value = record;
      reader.Run(rootId, &RecordField<T>::ReadQueued, Tag<R>(), record.get(), record);
    } else {
      reader.Run(rootId, &RecordField<T>::ReadQueued, Tag<T>(), &*value, nullptr);
    }
  } catch (const NrbfError&) {
    return std::nullopt;  // NrbfReader refuses such bytes too, with its own message
  } catch (const GiveUp&) {
    return std::nullopt;
  }
  return value;
}

}  // namespace storage
