#include "JsonToGraph.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "JsonKeys.h"
#include "JsonMemberType.h"
#include "JsonPrimitive.h"
#include "LibraryTable.h"
#include "RecordsError.h"
#include "storage/NrbfArray.h"
#include "storage/NrbfObject.h"
#include "storage/NrbfWriter.h"

namespace tools {
namespace {

using nlohmann::ordered_json;
using storage::NrbfArray;
using storage::NrbfArrayType;
using storage::NrbfBinaryType;
using storage::NrbfClass;
using storage::NrbfMemberType;
using storage::NrbfObject;
using storage::NrbfPrimitiveType;
using storage::NrbfValue;

// Runs `fill`; an error it throws names `step` as part of its place.
template <typename Fill>
void At(std::string_view step, Fill&& fill) {
  try {
    fill();
  } catch (RecordsError& error) {
    error.Within(step);
    throw;
  }
}

void AllowOnly(const ordered_json& json, std::initializer_list<std::string_view> keys) {
  for (const auto& [key, value] : json.items()) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
      throw RecordsError("unknown key \"" + key + "\"");
    }
  }
}

const std::string& StringAt(const ordered_json& json, const char* key) {
  auto found = json.find(key);
  if (found == json.end() || !found->is_string()) {
    throw RecordsError(std::string("needs a string \"") + key + "\"");
  }
  return found->get_ref<const std::string&>();
}

std::int64_t IdFrom(const ordered_json& json) {
  if (!json.is_number_integer() || json.get<std::int64_t>() < 1 ||
      (json.is_number_unsigned() && json.get<std::uint64_t>() > INT64_MAX)) {
    throw RecordsError("an id must be a positive integer");
  }
  return json.get<std::int64_t>();
}

std::vector<std::int32_t> Int32sAt(const ordered_json& json, const char* key) {
  std::vector<std::int32_t> numbers;
  auto found = json.find(key);
  if (found == json.end()) return numbers;
  if (!found->is_array()) throw RecordsError(std::string(key) + " must be a list of integers");
  for (const ordered_json& number : *found) {
    numbers.push_back(JsonPrimitive::FromJson(number, NrbfPrimitiveType::Int32).As<std::int32_t>());
  }
  return numbers;
}

NrbfArrayType ShapeAt(const ordered_json& json) {
  auto found = json.find(JsonKeys::kShape);
  if (found == json.end()) return NrbfArrayType::Single;
  for (std::uint8_t code = 0; code <= static_cast<std::uint8_t>(NrbfArrayType::RectangularOffset);
       ++code) {
    auto shape = static_cast<NrbfArrayType>(code);
    if (found->is_string() && *found == storage::NrbfArrayTypeName(shape)) return shape;
  }
  throw RecordsError(
      "$shape must be Single, Jagged, Rectangular, SingleOffset, JaggedOffset or "
      "RectangularOffset");
}

// The member name a key of an object stands for; none for the keys of the object itself.
std::optional<std::string> MemberNameOf(const std::string& key) {
  if (key.empty() || key.front() != JsonKeys::kEscape) return key;
  if (key.size() > 1 && key[1] == JsonKeys::kEscape) return key.substr(1);
  if (key == JsonKeys::kObjectClass || key == JsonKeys::kId || key == JsonKeys::kStruct ||
      key == JsonKeys::kValues) {
    return std::nullopt;
  }
  throw RecordsError("unknown key \"" + key + "\"");
}

class GraphBuilder {
 public:
  GraphBuilder() = default;
  GraphBuilder(const GraphBuilder&) = delete;
  GraphBuilder& operator=(const GraphBuilder&) = delete;
  ~GraphBuilder();

  std::vector<std::uint8_t> Write(const ordered_json& document);

 private:
  struct ClassInfo {
    std::shared_ptr<const NrbfClass> objectClass;
    bool uniqueNames = true;
  };

  void ReadClasses(const ordered_json& classes);
  void ReadClass(const std::string& key, const ordered_json& entry);
  // The definitions of "objects", which the JSON lists apart because they sit too deep.
  void ReadObjects(const ordered_json& objects);
  void Fill(const ordered_json& json, const NrbfMemberType& slot, NrbfValue& out,
            std::size_t depth);
  void FillNode(const ordered_json& json, NrbfValue& out, std::size_t depth);
  void FillString(const ordered_json& json, NrbfValue& out);
  void FillObject(const ordered_json& json, NrbfValue& out, std::size_t depth);
  void FillNamedMembers(const ordered_json& json, NrbfObject& object, std::size_t depth);
  void FillListedMembers(const ordered_json& json, NrbfObject& object, std::size_t depth);
  void FillArray(const ordered_json& json, NrbfValue& out, std::size_t depth);
  void Define(const ordered_json& json, const NrbfValue& value);
  void Refer(const ordered_json& id, NrbfValue& out);
  void ResolveReferences();

  LibraryTable libraries_;
  std::unordered_map<std::string, ClassInfo> classes_;
  std::unordered_map<std::int64_t, NrbfValue> defined_;
  std::vector<std::pair<NrbfValue*, std::int64_t>> references_;
  // Every node made, so that the destructor can cut the links between them: a graph read from
  // JSON may have cycles of strong links, which would otherwise never be freed.
  std::vector<std::shared_ptr<NrbfObject>> objects_;
  std::vector<std::shared_ptr<NrbfArray>> arrays_;
  NrbfValue root_;
};

GraphBuilder::~GraphBuilder() {
  for (const auto& object : objects_) {
    for (std::size_t i = 0; i < object->memberCount(); ++i)
      object->value(i) = NrbfValue();
  }
  for (const auto& array : arrays_)
    array->elements().clear();
}

std::vector<std::uint8_t> GraphBuilder::Write(const ordered_json& document) {
  if (!document.is_object() || !document.contains(JsonKeys::kRoot)) {
    throw RecordsError("the document must be an object with a \"root\"");
  }
  AllowOnly(document,
            {JsonKeys::kRoot, JsonKeys::kObjects, JsonKeys::kClasses, JsonKeys::kLibraries});
  if (document.contains(JsonKeys::kLibraries)) {
    At(JsonKeys::kLibraries,
       [&] { libraries_ = LibraryTable::FromJson(document.at(JsonKeys::kLibraries)); });
  }
  if (document.contains(JsonKeys::kClasses)) {
    At(JsonKeys::kClasses, [&] { ReadClasses(document.at(JsonKeys::kClasses)); });
  }
  At(JsonKeys::kRoot,
     [&] { Fill(document.at(JsonKeys::kRoot), NrbfMemberType::Object(), root_, 0); });
  if (document.contains(JsonKeys::kObjects)) ReadObjects(document.at(JsonKeys::kObjects));
  ResolveReferences();
  return storage::NrbfWriter::Write(root_);
}

void GraphBuilder::ReadClasses(const ordered_json& classes) {
  if (!classes.is_object()) throw RecordsError("must be an object of {key: class}");
  for (auto item = classes.begin(); item != classes.end(); ++item) {
    At("." + item.key(), [&] { ReadClass(item.key(), item.value()); });
  }
}

void GraphBuilder::ReadObjects(const ordered_json& objects) {
  const std::string place = JsonKeys::kObjects;
  At(place, [&] {
    if (!objects.is_array()) throw RecordsError("must be a list of objects with an \"$id\"");
  });
  for (std::size_t i = 0; i < objects.size(); ++i) {
    At(place + "[" + std::to_string(i) + "]", [&] {
      if (!objects[i].is_object() || !objects[i].contains(JsonKeys::kId)) {
        throw RecordsError("must be an object, array or string with an \"$id\"");
      }
      NrbfValue definition;  // kept by its id
      FillNode(objects[i], definition, 1);
    });
  }
}

void GraphBuilder::ReadClass(const std::string& key, const ordered_json& entry) {
  if (!entry.is_object()) throw RecordsError("a class must be an object");
  AllowOnly(entry, {JsonKeys::kName, JsonKeys::kLibrary, JsonKeys::kMembers});
  std::string name = entry.contains(JsonKeys::kName) ? StringAt(entry, JsonKeys::kName) : key;
  std::string library;
  if (entry.contains(JsonKeys::kLibrary)) {
    library = libraries_.Name(StringAt(entry, JsonKeys::kLibrary));
  }
  auto objectClass = std::make_shared<NrbfClass>(std::move(name), std::move(library));
  const ordered_json& members = entry.value(JsonKeys::kMembers, ordered_json::object());
  bool uniqueNames = true;
  auto add = [&](const std::string& member, const ordered_json& type) {
    At("." + member, [&] {
      uniqueNames = uniqueNames && !objectClass->FindMember(member);
      objectClass->Add(member, JsonMemberType::FromJson(type, libraries_));
    });
  };
  if (members.is_object()) {
    for (const auto& [member, type] : members.items())
      add(member, type);
  } else if (members.is_array()) {
    for (const ordered_json& pair : members) {
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string()) {
        throw RecordsError("members must be {name: type} or a list of [name, type]");
      }
      add(pair[0].get<std::string>(), pair[1]);
    }
  } else {
    throw RecordsError("members must be {name: type} or a list of [name, type]");
  }
  classes_[key] = ClassInfo{std::move(objectClass), uniqueNames};
}

void GraphBuilder::Fill(const ordered_json& json, const NrbfMemberType& slot, NrbfValue& out,
                        std::size_t depth) {
  if (depth > JsonToGraph::kMaxDepth) {
    throw RecordsError("the JSON nests deeper than " + std::to_string(JsonToGraph::kMaxDepth) +
                       " levels; put deep objects in \"objects\"");
  }
  if (slot.binaryType() == NrbfBinaryType::Primitive) {
    out = JsonPrimitive::FromJson(json, slot.primitiveType());
  } else if (json.is_null()) {
    out = NrbfValue::Null();
  } else if (json.is_string()) {
    out = NrbfValue::String(json.get<std::string>());
  } else if (json.is_object()) {
    FillNode(json, out, depth);
  } else if (json.is_array()) {
    throw RecordsError("a list stands only in \"$items\"; an array is {\"$array\": ...}");
  } else {
    throw RecordsError("the member or array declares no primitive type here, so a " +
                       std::string(json.type_name()) + " needs one around it: {\"Int32\": 5}");
  }
}

void GraphBuilder::FillNode(const ordered_json& json, NrbfValue& out, std::size_t depth) {
  if (json.contains(JsonKeys::kRef)) {
    AllowOnly(json, {JsonKeys::kRef});
    Refer(json.at(JsonKeys::kRef), out);
  } else if (json.contains(JsonKeys::kString)) {
    FillString(json, out);
  } else if (json.contains(JsonKeys::kObjectClass)) {
    FillObject(json, out, depth);
  } else if (json.contains(JsonKeys::kArray)) {
    FillArray(json, out, depth);
  } else if (std::optional<NrbfPrimitiveType> type =
                 json.size() == 1 ? JsonPrimitive::Named(json.begin().key()) : std::nullopt) {
    out = JsonPrimitive::FromJson(json.begin().value(), *type);
  } else {
    throw RecordsError(
        "expected {\"$ref\": id}, {\"$string\": text}, {\"$class\": key, ...}, "
        "{\"$array\": type, ...} or a primitive with its type such as {\"Int32\": 5}");
  }
}

void GraphBuilder::FillString(const ordered_json& json, NrbfValue& out) {
  AllowOnly(json, {JsonKeys::kId, JsonKeys::kString});
  out = NrbfValue::String(StringAt(json, JsonKeys::kString));
  Define(json, out);
}

void GraphBuilder::FillObject(const ordered_json& json, NrbfValue& out, std::size_t depth) {
  const std::string& key = StringAt(json, JsonKeys::kObjectClass);
  auto info = classes_.find(key);
  if (info == classes_.end()) throw RecordsError("class \"" + key + "\" is not in classes");
  auto object = NrbfObject::Make(info->second.objectClass);
  objects_.push_back(object);
  out = NrbfValue::Object(object);
  Define(json, out);
  if (auto valueType = json.find(JsonKeys::kStruct); valueType != json.end()) {
    if (!valueType->is_boolean()) throw RecordsError("$struct must be true or false");
    object->setValueType(valueType->get<bool>());
  }
  if (info->second.uniqueNames) {
    FillNamedMembers(json, *object, depth);
  } else {
    FillListedMembers(json, *object, depth);
  }
}

void GraphBuilder::FillNamedMembers(const ordered_json& json, NrbfObject& object,
                                    std::size_t depth) {
  const NrbfClass& objectClass = object.objectClass();
  std::vector<bool> given(objectClass.memberCount());
  for (auto item = json.begin(); item != json.end(); ++item) {
    if (item.key() == JsonKeys::kValues) {
      throw RecordsError("$values is only for classes with two members of one name");
    }
    std::optional<std::string> member = MemberNameOf(item.key());
    if (!member) continue;
    std::optional<std::size_t> index = objectClass.FindMember(*member);
    if (!index) throw RecordsError(objectClass.name() + " has no member '" + *member + "'");
    given[*index] = true;
    At("." + *member, [&] {
      Fill(item.value(), objectClass.memberType(*index), object.value(*index), depth + 1);
    });
  }
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (!given[i]) throw RecordsError("member '" + objectClass.memberName(i) + "' is missing");
  }
}

void GraphBuilder::FillListedMembers(const ordered_json& json, NrbfObject& object,
                                     std::size_t depth) {
  const NrbfClass& objectClass = object.objectClass();
  AllowOnly(json, {JsonKeys::kObjectClass, JsonKeys::kId, JsonKeys::kStruct, JsonKeys::kValues});
  auto values = json.find(JsonKeys::kValues);
  if (values == json.end() || !values->is_array() || values->size() != object.memberCount()) {
    throw RecordsError(objectClass.name() + " has two members of one name, so its " +
                       std::to_string(object.memberCount()) + " values go in a list \"$values\"");
  }
  for (std::size_t i = 0; i < object.memberCount(); ++i) {
    At("." + objectClass.memberName(i),
       [&] { Fill((*values)[i], objectClass.memberType(i), object.value(i), depth + 1); });
  }
}

void GraphBuilder::FillArray(const ordered_json& json, NrbfValue& out, std::size_t depth) {
  AllowOnly(json, {JsonKeys::kArray, JsonKeys::kId, JsonKeys::kShape, JsonKeys::kLengths,
                   JsonKeys::kLowerBounds, JsonKeys::kItems});
  NrbfMemberType elementType;
  At(".$array",
     [&] { elementType = JsonMemberType::FromJson(json.at(JsonKeys::kArray), libraries_); });
  auto items = json.find(JsonKeys::kItems);
  if (items == json.end() || !items->is_array()) throw RecordsError("needs a list \"$items\"");
  auto array = NrbfArray::Make(elementType);
  try {
    array->SetShape(ShapeAt(json), Int32sAt(json, JsonKeys::kLengths),
                    Int32sAt(json, JsonKeys::kLowerBounds));
  } catch (const storage::NrbfError& error) {
    throw RecordsError(error.what());
  }
  arrays_.push_back(array);
  out = NrbfValue::Array(array);
  Define(json, out);
  std::vector<NrbfValue>& elements = array->elements();
  elements.resize(items->size());  // filled in place: references point at these slots
  for (std::size_t i = 0; i < elements.size(); ++i) {
    At("[" + std::to_string(i) + "]",
       [&] { Fill((*items)[i], elementType, elements[i], depth + 1); });
  }
}

void GraphBuilder::Define(const ordered_json& json, const NrbfValue& value) {
  auto id = json.find(JsonKeys::kId);
  if (id == json.end()) return;
  if (!defined_.emplace(IdFrom(*id), value).second) {
    throw RecordsError("$id " + id->dump() + " is defined twice");
  }
}

void GraphBuilder::Refer(const ordered_json& id, NrbfValue& out) {
  std::int64_t target = IdFrom(id);
  auto known = defined_.find(target);
  if (known != defined_.end()) {
    out = known->second;
  } else {
    references_.emplace_back(&out, target);  // defined further on, or nowhere
  }
}

void GraphBuilder::ResolveReferences() {
  for (const auto& [slot, id] : references_) {
    auto target = defined_.find(id);
    if (target == defined_.end()) {
      throw RecordsError("{\"$ref\": " + std::to_string(id) + "} names no \"$id\"");
    }
    *slot = target->second;
  }
}

}  // namespace

std::vector<std::uint8_t> JsonToGraph::Write(const ordered_json& document) {
  return GraphBuilder().Write(document);
}

}  // namespace tools
