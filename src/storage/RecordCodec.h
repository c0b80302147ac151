#pragma once
// RecordCodec: turns the app's plain record structs (see core/RecordFields.h)
// into the object graph of the stored form (NrbfValue, NrbfObject, NrbfArray)
// and back, with the member layouts .NET's BinaryFormatter gives each type:
//
//   bool, integers, float, double, DateTime   primitive members
//   std::string                              a string (null reads as empty)
//   enum with EnumName                        a value-type object with `value__`
//   std::shared_ptr<Record>                   an object of the record's class, or
//                                             null; one object per record, so a
//                                             record held twice is written once
//   std::vector<T>                            List`1: _items (capacity slots),
//                                             _size, _version
//   std::set<int32_t>                         HashSet`1: Version, Comparer,
//                                             Capacity[, Elements]
//   std::map<Enum, std::string>               Dictionary`2: Version, Comparer,
//                                             HashSize[, KeyValuePairs]
//
// Reading is lenient where the format allows: members are found by name (a
// missing member leaves the field's default, an unknown one is ignored), any
// library name is accepted, and classes are matched by their short name.
// Reading fails with NrbfError when a value has the wrong kind or class.
// Pure functions of their input; any thread.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/DateTime.h"
#include "core/RecordFields.h"
#include "storage/CollectionSizes.h"
#include "storage/NrbfArray.h"
#include "storage/NrbfClass.h"
#include "storage/NrbfError.h"
#include "storage/NrbfNames.h"
#include "storage/NrbfObject.h"
#include "storage/NrbfValue.h"

namespace storage {

template <class T>
struct Codec;

// State of one encoding: records already written (so that a shared record is
// one object) and the class metadata and default comparers, made once each.
class EncodeContext {
 public:
  // The one default comparer object of a class (.NET shares
  // EqualityComparer<T>.Default). REQUIRES: `comparerClass` lives for the
  // process (the codecs' classes are function statics); it is keyed by address.
  std::shared_ptr<NrbfObject> Comparer(const std::shared_ptr<const NrbfClass>& comparerClass);
  std::unordered_map<const void*, std::shared_ptr<NrbfObject>> written;

 private:
  std::unordered_map<const NrbfClass*, std::shared_ptr<NrbfObject>> comparers_;
};

// Class metadata, built once per codec and shared by every encoding (it is
// immutable, so any thread may share it).
std::shared_ptr<const NrbfClass> MakeClass(
    std::string_view name, std::string_view library,
    const std::vector<std::pair<std::string, NrbfMemberType>>& members);

// State of one decoding: the record made for each object read, so that an
// object referred to twice becomes one shared record, and the classes already
// found to match what a member expects.
struct DecodeContext {
  std::unordered_map<const NrbfObject*, std::shared_ptr<void>> made;

  // ExpectClass, checked once per class of the stream and expected name.
  // REQUIRES: `expected` lives for the process (a codec's static name).
  void Expect(const NrbfObject& object, const std::string& expected);

 private:
  std::unordered_map<const NrbfClass*, const std::string*> checked_;
};

// A new set or map object of .NET's hashed collections: Version, Comparer (the
// shared default comparer `comparerName`), the bucket count member `sizeMember`
// and, once the collection holds anything, `elementsMember` of `elementsType`
// (left for the caller to fill). A collection that never held an element has
// no elements member at all.
struct HashedCollectionClasses {
  std::shared_ptr<const NrbfClass> neverHeld;  // without the elements member
  std::shared_ptr<const NrbfClass> held;
};
HashedCollectionClasses MakeHashedCollectionClasses(
    std::string_view className, std::string_view library, const std::string& comparerName,
    const char* sizeMember, const char* elementsMember, const NrbfMemberType& elementsType);
std::shared_ptr<NrbfObject> NewHashedCollection(
    EncodeContext& context, const HashedCollectionClasses& classes,
    const std::shared_ptr<const NrbfClass>& comparerClass, const char* sizeMember, int32_t count);

// Whether class name `found` has the short name of `expected` and generic
// arguments of the same short names: how a stored class is matched to a codec.
bool ClassNameMatches(std::string_view found, std::string_view expected);
// Throws NrbfError unless `object`'s class name matches `expected`.
void ExpectClass(const NrbfObject& object, std::string_view expected);

// Primitive members: `Make` builds the value, `Kind` names its .NET type.
template <class T, NrbfPrimitiveType Kind, NrbfValue (*Make)(T)>
struct PrimitiveCodec {
  static NrbfMemberType MemberType() { return NrbfMemberType::Primitive(Kind); }
  // The .NET type as a generic argument: "System.Int32, mscorlib, ...".
  static const std::string& Qualified() {
    static const std::string name = NrbfNames::Qualified(
        "System." + std::string(NrbfPrimitiveTypeName(Kind)), NrbfNames::kMscorlib);
    return name;
  }
  static NrbfValue Encode(const T& value, EncodeContext&) { return Make(value); }
  static void Decode(const NrbfValue& value, T& out, DecodeContext&) { out = value.As<T>(); }
};

template <>
struct Codec<bool> : PrimitiveCodec<bool, NrbfPrimitiveType::Boolean, &NrbfValue::Boolean> {};
template <>
struct Codec<int32_t> : PrimitiveCodec<int32_t, NrbfPrimitiveType::Int32, &NrbfValue::Int32> {};
template <>
struct Codec<int64_t> : PrimitiveCodec<int64_t, NrbfPrimitiveType::Int64, &NrbfValue::Int64> {};
template <>
struct Codec<double> : PrimitiveCodec<double, NrbfPrimitiveType::Double, &NrbfValue::Double> {};

template <>
struct Codec<core::DateTime> {
  static NrbfMemberType MemberType() {
    return NrbfMemberType::Primitive(NrbfPrimitiveType::DateTime);
  }
  static NrbfValue Encode(const core::DateTime& value, EncodeContext&) {
    return NrbfValue::DateTime(NrbfDateTime{value.ToBinary()});
  }
  static void Decode(const NrbfValue& value, core::DateTime& out, DecodeContext&) {
    out = core::DateTime::FromBinary(value.As<NrbfDateTime>().raw);
  }
};

template <>
struct Codec<std::string> {
  static NrbfMemberType MemberType() { return NrbfMemberType::String(); }
  static const std::string& Qualified() {
    static const std::string name = NrbfNames::Qualified("System.String", NrbfNames::kMscorlib);
    return name;
  }
  static NrbfValue Encode(const std::string& value, EncodeContext&) {
    return NrbfValue::String(value);
  }
  static void Decode(const NrbfValue& value, std::string& out, DecodeContext&) {
    const std::string* text = value.StringOrNull();
    if (text == nullptr && !value.IsNull())
      throw NrbfError("expected a string, found " + value.Describe());
    out = text != nullptr ? *text : std::string();
  }
};

// The names and member type of one of the app's own classes (records and
// enums), made once from the class name `Codec::ClassName()` gives.
template <class Codec>
struct AppClassNames {
  static const std::string& Name() {
    static const std::string name(Codec::ClassName());
    return name;
  }
  static const std::string& Qualified() {
    static const std::string name = NrbfNames::Qualified(Name(), NrbfNames::kAppLibrary);
    return name;
  }
  static NrbfMemberType MemberType() {
    return NrbfMemberType::Class(Name(), std::string(NrbfNames::kAppLibrary));
  }
};

template <core::RecordEnum E>
struct Codec<E> : AppClassNames<Codec<E>> {
  static constexpr std::string_view ClassName() { return core::EnumName<E>::value; }
  using AppClassNames<Codec<E>>::Name;
  static const std::shared_ptr<const NrbfClass>& Class() {
    static const auto enumClass =
        MakeClass(Name(), NrbfNames::kAppLibrary,
                  {{"value__", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)}});
    return enumClass;
  }
  static NrbfValue Encode(const E& value, EncodeContext& context) {
    (void)context;
    auto object = NrbfObject::Make(Class());
    object->setValueType(true);
    object->Set("value__", NrbfValue::Int32(static_cast<int32_t>(value)));
    return NrbfValue::Object(std::move(object));
  }
  static void Decode(const NrbfValue& value, E& out, DecodeContext& context) {
    const auto object = value.AsObject();
    context.Expect(*object, Name());
    out = static_cast<E>(object->Get("value__").As<int32_t>());
  }
};

template <core::Record R>
struct RecordMembers {
  static std::vector<std::pair<std::string, NrbfMemberType>> List() {
    std::vector<std::pair<std::string, NrbfMemberType>> members;
    R probe{};
    core::ForEachField(probe, [&](std::string_view name, auto& field) {
      using M = std::remove_cvref_t<decltype(field)>;
      members.emplace_back(std::string(name), Codec<M>::MemberType());
    });
    return members;
  }
};

// The class metadata of a record type, made once.
template <core::Record R>
const std::shared_ptr<const NrbfClass>& RecordClass() {
  static const auto recordClass =
      MakeClass(R::kClassName, NrbfNames::kAppLibrary, RecordMembers<R>::List());
  return recordClass;
}

// Encodes a record's fields into a new object of its class.
template <core::Record R>
std::shared_ptr<NrbfObject> EncodeRecord(const R& record, EncodeContext& context) {
  auto object = NrbfObject::Make(RecordClass<R>());
  size_t index = 0;
  core::ForEachField(const_cast<R&>(record), [&](std::string_view, auto& field) {
    using M = std::remove_cvref_t<decltype(field)>;
    object->value(index++) = Codec<M>::Encode(field, context);
  });
  return object;
}

template <core::Record R>
void DecodeRecord(const NrbfObject& object, R& record, DecodeContext& context) {
  static const std::string className(R::kClassName);
  context.Expect(object, className);
  core::ForEachField(record, [&](std::string_view name, auto& field) {
    using M = std::remove_cvref_t<decltype(field)>;
    if (const NrbfValue* value = object.Find(name)) {
      try {
        Codec<M>::Decode(*value, field, context);
      } catch (const NrbfError& error) {
        throw NrbfError(std::string(R::kClassName) + "." + std::string(name) + ": " + error.what());
      }
    }
  });
}

template <core::Record R>
struct Codec<std::shared_ptr<R>> : AppClassNames<Codec<std::shared_ptr<R>>> {
  static constexpr std::string_view ClassName() { return R::kClassName; }
  using AppClassNames<Codec<std::shared_ptr<R>>>::Name;
  static NrbfValue Encode(const std::shared_ptr<R>& record, EncodeContext& context) {
    if (!record) return NrbfValue::Null();
    auto& slot = context.written[record.get()];
    if (!slot) slot = EncodeRecord(*record, context);
    return NrbfValue::Object(slot);
  }
  static void Decode(const NrbfValue& value, std::shared_ptr<R>& out, DecodeContext& context) {
    if (value.IsNull()) {
      out.reset();
      return;
    }
    const auto object = value.AsObject();
    auto& made = context.made[object.get()];
    if (made) {
      // The object may have been made for a member of another record type.
      context.Expect(*object, Name());
      out = std::static_pointer_cast<R>(made);
      return;
    }
    auto record = std::make_shared<R>();
    made = record;  // before the fields, so that a cycle finds it
    DecodeRecord(*object, *record, context);
    out = std::move(record);
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static const std::string& Name() {
    static const std::string name =
        NrbfNames::Generic("System.Collections.Generic.List`1", {Codec<T>::Qualified()});
    return name;
  }
  static NrbfMemberType MemberType() { return NrbfMemberType::SystemClass(Name()); }
  static const NrbfMemberType& ItemsType() {
    static const NrbfMemberType type = MakeItemsType();
    return type;
  }
  static const NrbfMemberType& ElementType() {
    static const NrbfMemberType type = Codec<T>::MemberType();
    return type;
  }
  static const std::shared_ptr<const NrbfClass>& Class() {
    static const auto listClass =
        MakeClass(Name(), "",
                  {{"_items", ItemsType()},
                   {"_size", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)},
                   {"_version", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)}});
    return listClass;
  }
  static NrbfMemberType MakeItemsType() {
    const NrbfMemberType element = Codec<T>::MemberType();
    if (element.binaryType() == NrbfBinaryType::String) return NrbfMemberType::StringArray();
    if (element.binaryType() == NrbfBinaryType::Primitive) {
      return NrbfMemberType::PrimitiveArray(element.primitiveType());
    }
    if (element.binaryType() == NrbfBinaryType::SystemClass) {
      return NrbfMemberType::SystemClass(element.className() + "[]");
    }
    return NrbfMemberType::Class(element.className() + "[]", element.libraryName());
  }
  static NrbfValue Encode(const std::vector<T>& list, EncodeContext& context) {
    const auto count = static_cast<int32_t>(list.size());
    std::vector<NrbfValue> items;
    items.reserve(static_cast<size_t>(CollectionSizes::ListCapacity(count)));
    for (const T& element : list)
      items.push_back(Codec<T>::Encode(element, context));
    // Slots past the size hold the element type's empty value.
    const NrbfValue empty = EmptySlot(context);
    while (items.size() < static_cast<size_t>(CollectionSizes::ListCapacity(count))) {
      items.push_back(empty);
    }
    auto object = NrbfObject::Make(Class());
    object->Set("_items", NrbfValue::Array(NrbfArray::Make(ElementType(), std::move(items))));
    object->Set("_size", NrbfValue::Int32(count));
    object->Set("_version", NrbfValue::Int32(count));
    return NrbfValue::Object(std::move(object));
  }
  static void Decode(const NrbfValue& value, std::vector<T>& out, DecodeContext& context) {
    out.clear();
    if (value.IsNull()) return;
    const auto object = value.AsObject();
    context.Expect(*object, Name());
    const auto items = object->Get("_items").ArrayOrNull();
    const int32_t size = object->Get("_size").As<int32_t>();
    const size_t available = items ? items->size() : 0;
    if (size < 0 || static_cast<size_t>(size) > available) {
      throw NrbfError("a list's _size " + std::to_string(size) + " exceeds its " +
                      std::to_string(available) + " slots");
    }
    out.resize(static_cast<size_t>(size));
    for (size_t i = 0; i < out.size(); ++i)
      Codec<T>::Decode(items->elements()[i], out[i], context);
  }

 private:
  static NrbfValue EmptySlot(EncodeContext& context) {
    if constexpr (std::is_arithmetic_v<T>) {
      return Codec<T>::Encode(T{}, context);
    } else {
      return NrbfValue::Null();
    }
  }
};

template <>
struct Codec<std::set<int32_t>> {
  static const std::string& Name() {
    static const std::string name =
        NrbfNames::Generic("System.Collections.Generic.HashSet`1", {Codec<int32_t>::Qualified()});
    return name;
  }
  static NrbfMemberType MemberType() {
    return NrbfMemberType::Class(Name(), std::string(NrbfNames::kSystemCore));
  }
  static const std::shared_ptr<const NrbfClass>& ComparerClass();
  static const HashedCollectionClasses& Classes();
  static const NrbfMemberType& ElementType();
  static NrbfValue Encode(const std::set<int32_t>& set, EncodeContext& context);
  static void Decode(const NrbfValue& value, std::set<int32_t>& out, DecodeContext& context);
};

template <core::RecordEnum K>
struct Codec<std::map<K, std::string>> {
  static const std::string& Name() {
    static const std::string name =
        NrbfNames::Generic("System.Collections.Generic.Dictionary`2", Arguments());
    return name;
  }
  static const std::string& PairName() {
    static const std::string name =
        NrbfNames::Generic("System.Collections.Generic.KeyValuePair`2", Arguments());
    return name;
  }
  static const std::string& ComparerName() {
    static const std::string name = NrbfNames::Generic(
        "System.Collections.Generic.EnumEqualityComparer`1", {Codec<K>::Qualified()});
    return name;
  }
  static NrbfMemberType MemberType() { return NrbfMemberType::SystemClass(Name()); }
  static const std::shared_ptr<const NrbfClass>& ComparerClass() {
    static const auto comparerClass = MakeClass(ComparerName(), "", {});
    return comparerClass;
  }
  static const HashedCollectionClasses& Classes() {
    static const auto classes =
        MakeHashedCollectionClasses(Name(), "", ComparerName(), "HashSize", "KeyValuePairs",
                                    NrbfMemberType::SystemClass(PairName() + "[]"));
    return classes;
  }
  static const std::shared_ptr<const NrbfClass>& PairClass() {
    static const auto pairClass =
        MakeClass(PairName(), "",
                  {{"key", Codec<K>::MemberType()}, {"value", Codec<std::string>::MemberType()}});
    return pairClass;
  }
  static const NrbfMemberType& PairType() {
    static const NrbfMemberType pairType = NrbfMemberType::SystemClass(PairName());
    return pairType;
  }

  static NrbfValue Encode(const std::map<K, std::string>& map, EncodeContext& context) {
    const auto count = static_cast<int32_t>(map.size());
    auto object = NewHashedCollection(context, Classes(), ComparerClass(), "HashSize", count);
    if (count > 0) {
      std::vector<NrbfValue> pairs;
      for (const auto& [key, text] : map) {
        auto pair = NrbfObject::Make(PairClass());
        pair->setValueType(true);
        pair->Set("key", Codec<K>::Encode(key, context));
        pair->Set("value", Codec<std::string>::Encode(text, context));
        pairs.push_back(NrbfValue::Object(std::move(pair)));
      }
      object->Set("KeyValuePairs", NrbfValue::Array(NrbfArray::Make(PairType(), std::move(pairs))));
    }
    return NrbfValue::Object(std::move(object));
  }

  static void Decode(const NrbfValue& value, std::map<K, std::string>& out,
                     DecodeContext& context) {
    out.clear();
    if (value.IsNull()) return;
    const auto object = value.AsObject();
    context.Expect(*object, Name());
    // .NET keeps no entry of a map whose bucket count is 0.
    const NrbfValue* hashSize = object->Find("HashSize");
    if (hashSize == nullptr || hashSize->As<int32_t>() == 0) return;
    const NrbfValue* pairs = object->Find("KeyValuePairs");
    if (pairs == nullptr || pairs->IsNull()) return;
    for (const NrbfValue& entry : pairs->AsArray()->elements()) {
      const auto pair = entry.AsObject();
      K key{};
      std::string text;
      Codec<K>::Decode(pair->Get("key"), key, context);
      Codec<std::string>::Decode(pair->Get("value"), text, context);
      out[key] = std::move(text);
    }
  }

 private:
  static std::vector<std::string> Arguments() {
    return {Codec<K>::Qualified(), Codec<std::string>::Qualified()};
  }
};

}  // namespace storage
