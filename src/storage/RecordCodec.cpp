/*
 * Supplies the shared pieces for turning records into Nrbf objects and back: building class
 * descriptions, matching class names, and the common layout of hashed collections. The codec for a
 * set of integers uses them all. Its class descriptions are built once and kept for the life of
 * the program, while the two contexts hold what belongs to a single encoding or decoding.
 */
#include "storage/RecordCodec.h"

namespace storage {

std::shared_ptr<const NrbfClass> MakeClass(
    std::string_view name, std::string_view library,
    const std::vector<std::pair<std::string, NrbfMemberType>>& members) {
  auto made = std::make_shared<NrbfClass>(std::string(name), std::string(library));
  for (const auto& [member, type] : members)
    made->Add(member, type);
  return made;
}

// Makes one comparer per class and context, so collections with the same comparer class refer to
// one shared object. The key is the address of the class, so callers must pass the same long-lived
// class each time, as ComparerClass does.
std::shared_ptr<NrbfObject> EncodeContext::Comparer(
    const std::shared_ptr<const NrbfClass>& comparerClass) {
  auto& slot = comparers_[comparerClass.get()];
  if (!slot) slot = NrbfObject::Make(comparerClass);
  return slot;
}

namespace {

bool SameShortNames(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (NrbfNames::ShortName(a[i]) != NrbfNames::ShortName(b[i])) return false;
  }
  return true;
}

}  // namespace

// Remembers by address which expected name a class has passed, so many objects of one class cost
// one comparison. The expected string must therefore outlive the context. The entry is set only
// after ExpectClass returns, so a mismatch throws again next time.
void DecodeContext::Expect(const NrbfObject& object, const std::string& expected) {
  auto& seen = checked_[&object.objectClass()];
  if (seen == &expected) return;
  ExpectClass(object, expected);
  seen = &expected;
}

// Generic arguments must agree in number and order, and they too are compared by short name.
bool ClassNameMatches(std::string_view found, std::string_view expected) {
  return NrbfNames::ShortName(found) == NrbfNames::ShortName(expected) &&
         SameShortNames(NrbfNames::GenericArguments(found), NrbfNames::GenericArguments(expected));
}

void ExpectClass(const NrbfObject& object, std::string_view expected) {
  if (!ClassNameMatches(object.className(), expected)) {
    throw NrbfError("expected an object of class " + std::string(expected) + ", found " +
                    object.className());
  }
}

HashedCollectionClasses MakeHashedCollectionClasses(
    std::string_view className, std::string_view library, const std::string& comparerName,
    const char* sizeMember, const char* elementsMember, const NrbfMemberType& elementsType) {
  std::vector<std::pair<std::string, NrbfMemberType>> members = {
      {"Version", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)},
      {"Comparer", NrbfMemberType::SystemClass(comparerName)},
      {sizeMember, NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)}};
  HashedCollectionClasses classes;
  // Made before the elements member is added, so this variant lacks it.
  classes.neverHeld = MakeClass(className, library, members);
  members.emplace_back(elementsMember, elementsType);
  classes.held = MakeClass(className, library, members);
  return classes;
}

std::shared_ptr<NrbfObject> NewHashedCollection(
    EncodeContext& context, const HashedCollectionClasses& classes,
    const std::shared_ptr<const NrbfClass>& comparerClass, const char* sizeMember, int32_t count) {
  // A collection with no elements gets the class without the elements member, so the caller must
  // set that member only when count is above 0.
  auto object = NrbfObject::Make(count > 0 ? classes.held : classes.neverHeld);
  object->Set("Version", NrbfValue::Int32(count));
  object->Set("Comparer", NrbfValue::Object(context.Comparer(comparerClass)));
  object->Set(sizeMember, NrbfValue::Int32(CollectionSizes::HashSize(count)));
  return object;
}

namespace {

const std::string& SetComparerName() {
  static const std::string name = NrbfNames::Generic(
      "System.Collections.Generic.GenericEqualityComparer`1", {Codec<int32_t>::Qualified()});
  return name;
}

}  // namespace

const std::shared_ptr<const NrbfClass>& Codec<std::set<int32_t>>::ComparerClass() {
  static const auto comparerClass = MakeClass(SetComparerName(), "", {});
  return comparerClass;
}

const HashedCollectionClasses& Codec<std::set<int32_t>>::Classes() {
  static const auto classes = MakeHashedCollectionClasses(
      Name(), NrbfNames::kSystemCore, SetComparerName(), "Capacity", "Elements",
      NrbfMemberType::PrimitiveArray(NrbfPrimitiveType::Int32));
  return classes;
}

const NrbfMemberType& Codec<std::set<int32_t>>::ElementType() {
  static const NrbfMemberType type = NrbfMemberType::Primitive(NrbfPrimitiveType::Int32);
  return type;
}

// The elements are written in ascending order, because std::set iterates that way.
NrbfValue Codec<std::set<int32_t>>::Encode(const std::set<int32_t>& set, EncodeContext& context) {
  const auto count = static_cast<int32_t>(set.size());
  auto object = NewHashedCollection(context, Classes(), ComparerClass(), "Capacity", count);
  if (count > 0) {
    std::vector<NrbfValue> elements;
    for (int32_t element : set)
      elements.push_back(NrbfValue::Int32(element));
    object->Set("Elements", NrbfValue::Array(NrbfArray::Make(ElementType(), std::move(elements))));
  }
  return NrbfValue::Object(std::move(object));
}

void Codec<std::set<int32_t>>::Decode(const NrbfValue& value, std::set<int32_t>& out,
                                      DecodeContext& context) {
  // Clearing first means that a null value, a zero capacity or missing elements all leave an empty
  // set and not the old contents.
  out.clear();
  if (value.IsNull()) return;
  const auto object = value.AsObject();
  context.Expect(*object, Name());
  // .NET keeps no element of a set whose capacity is 0.
  const NrbfValue* capacity = object->Find("Capacity");
  if (capacity == nullptr || capacity->As<int32_t>() == 0) return;
  const NrbfValue* elements = object->Find("Elements");
  if (elements == nullptr || elements->IsNull()) return;
  for (const NrbfValue& element : elements->AsArray()->elements())
    out.insert(element.As<int32_t>());
}

}  // namespace storage
