#include "storage/RecordCodec.h"

namespace storage {

std::shared_ptr<const NrbfClass> EncodeContext::ClassOf(
    const std::string& name, std::string_view library,
    const std::vector<std::pair<std::string, NrbfMemberType>>& members) {
  // Classes of one name share metadata only when their members are the same
  // (a map that never held an entry lacks one member).
  std::string key = name + '\n' + std::to_string(members.size());
  auto& slot = classes_[key];
  if (!slot) {
    auto made = std::make_shared<NrbfClass>(name, std::string(library));
    for (const auto& [member, type] : members)
      made->Add(member, type);
    slot = std::move(made);
  }
  return slot;
}

std::shared_ptr<NrbfObject> EncodeContext::Comparer(const std::string& className) {
  auto& slot = comparers_[className];
  if (!slot) slot = NrbfObject::Make(std::make_shared<NrbfClass>(className, ""));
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

void ExpectClass(const NrbfObject& object, std::string_view expected) {
  if (NrbfNames::ShortName(object.className()) != NrbfNames::ShortName(expected) ||
      !SameShortNames(NrbfNames::GenericArguments(object.className()),
                      NrbfNames::GenericArguments(expected))) {
    throw NrbfError("expected an object of class " + std::string(expected) + ", found " +
                    object.className());
  }
}

const NrbfValue* MemberOf(const NrbfObject& object, std::string_view member) {
  return object.Find(member);
}

std::shared_ptr<NrbfObject> NewHashedCollection(
    EncodeContext& context, const std::string& className, std::string_view library,
    const std::string& comparerName, const char* sizeMember, int32_t count,
    const char* elementsMember, const NrbfMemberType& elementsType) {
  std::vector<std::pair<std::string, NrbfMemberType>> members = {
      {"Version", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)},
      {"Comparer", NrbfMemberType::SystemClass(comparerName)},
      {sizeMember, NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)}};
  if (count > 0) members.emplace_back(elementsMember, elementsType);
  auto object = NrbfObject::Make(context.ClassOf(className, library, members));
  object->Set("Version", NrbfValue::Int32(count));
  object->Set("Comparer", NrbfValue::Object(context.Comparer(comparerName)));
  object->Set(sizeMember, NrbfValue::Int32(CollectionSizes::HashSize(count)));
  return object;
}

NrbfValue Codec<std::set<int32_t>>::Encode(const std::set<int32_t>& set, EncodeContext& context) {
  const auto count = static_cast<int32_t>(set.size());
  auto object = NewHashedCollection(
      context, Name(), NrbfNames::kSystemCore,
      NrbfNames::Generic("System.Collections.Generic.GenericEqualityComparer`1",
                         {Codec<int32_t>::Qualified()}),
      "Capacity", count, "Elements", NrbfMemberType::PrimitiveArray(NrbfPrimitiveType::Int32));
  if (count > 0) {
    std::vector<NrbfValue> elements;
    for (int32_t element : set)
      elements.push_back(NrbfValue::Int32(element));
    object->Set("Elements",
                NrbfValue::Array(NrbfArray::Make(
                    NrbfMemberType::Primitive(NrbfPrimitiveType::Int32), std::move(elements))));
  }
  return NrbfValue::Object(std::move(object));
}

void Codec<std::set<int32_t>>::Decode(const NrbfValue& value, std::set<int32_t>& out,
                                      DecodeContext&) {
  out.clear();
  if (value.IsNull()) return;
  const auto object = value.AsObject();
  ExpectClass(*object, Name());
  // .NET keeps no element of a set whose capacity is 0.
  const NrbfValue* capacity = MemberOf(*object, "Capacity");
  if (capacity == nullptr || capacity->As<int32_t>() == 0) return;
  const NrbfValue* elements = MemberOf(*object, "Elements");
  if (elements == nullptr || elements->IsNull()) return;
  for (const NrbfValue& element : elements->AsArray()->elements())
    out.insert(element.As<int32_t>());
}

}  // namespace storage
