/*
 * Turns an object graph into its JSON document in two passes. SurveyGraph first walks the whole
 * graph, because an "$id" has to be written where a value first appears, before later references
 * to it are met, and because the library keys are made from the full list of names. JsonEmitter
 * then descends from the root: Value handles nulls and primitives, Node chooses between a
 * reference and a definition, and ObjectJson and ArrayJson call Value again for their contents.
 * Ids, classes and postponed values collect on the way, so Document adds those lists after the
 * root.
 */
#include "GraphToJson.h"

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "JsonKeys.h"
#include "JsonMemberType.h"
#include "JsonPrimitive.h"
#include "LibraryTable.h"
#include "ReadableName.h"
#include "storage/NrbfArray.h"
#include "storage/NrbfObject.h"

namespace tools {
namespace {

using nlohmann::ordered_json;
using storage::NrbfArray;
using storage::NrbfBinaryType;
using storage::NrbfClass;
using storage::NrbfMemberType;
using storage::NrbfObject;
using storage::NrbfValue;
using storage::NrbfValueKind;

// How often each string, object and array is reached, and every library the graph names.
struct Survey {
  // Keyed by the value's identity. Nulls and primitives get no entry; Node looks the others up
  // with at(), so the walk must have met them.
  std::unordered_map<const void*, int> reached;
  std::vector<std::string> libraries;
};

// A declared type counts even where the member holds null, because ClassJson writes the type with
// its library all the same.
void NoteLibrary(const NrbfMemberType& type, Survey& survey) {
  if (type.binaryType() == NrbfBinaryType::Class) survey.libraries.push_back(type.libraryName());
}

// A walk without recursion: graphs may be deep.
Survey SurveyGraph(const NrbfValue& root) {
  Survey survey;
  std::vector<const NrbfValue*> pending = {&root};
  while (!pending.empty()) {
    const NrbfValue& value = *pending.back();
    pending.pop_back();
    if (value.kind() == NrbfValueKind::Null || value.kind() == NrbfValueKind::Primitive) continue;
    // AsObject and AsArray throw for an expired link, whose target is gone.
    std::shared_ptr<NrbfObject> object =
        value.kind() == NrbfValueKind::Object ? value.AsObject() : nullptr;
    std::shared_ptr<NrbfArray> array =
        value.kind() == NrbfValueKind::Array ? value.AsArray() : nullptr;
    // A repeat visit only raises the count. That keeps shared contents from being walked twice and
    // ends cycles: in A -> B -> A the root is counted twice and opened once.
    if (++survey.reached[value.Identity()] > 1) continue;
    if (object) {
      const NrbfClass& objectClass = object->objectClass();
      if (!objectClass.isSystemClass()) survey.libraries.push_back(objectClass.libraryName());
      for (std::size_t i = 0; i < object->memberCount(); ++i) {
        NoteLibrary(objectClass.memberType(i), survey);
        pending.push_back(&object->value(i));
      }
    } else if (array) {
      NoteLibrary(array->elementType(), survey);
      for (const NrbfValue& element : array->elements())
        pending.push_back(&element);
    }
  }
  return survey;
}

// A second member of the same name would overwrite the first in a JSON object, so classes that
// fail this test are written as lists.
bool UniqueNames(const NrbfClass& objectClass) {
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < objectClass.memberCount(); ++i) {
    if (!names.insert(objectClass.memberName(i)).second) return false;
  }
  return true;
}

// Adds one sign, so "$id" becomes "$$id" and cannot meet the JSON's own key. front() needs a
// non-empty name, hence the first test.
std::string EscapedName(const std::string& member) {
  return !member.empty() && member.front() == JsonKeys::kEscape ? JsonKeys::kEscape + member
                                                                : member;
}

class JsonEmitter {
 public:
  explicit JsonEmitter(const NrbfValue& root)
      : root_(root), survey_(SurveyGraph(root)), libraries_(survey_.libraries) {}

  ordered_json Document();

 private:
  struct ClassEntry {
    std::string key;
    bool uniqueNames = true;
  };

  ordered_json Value(const NrbfValue& value, const NrbfMemberType& slot, std::size_t depth);
  ordered_json Node(const NrbfValue& value, std::size_t depth);
  ordered_json Definition(const NrbfValue& value, std::optional<std::int64_t> id,
                          std::size_t depth);
  ordered_json ObjectJson(const NrbfObject& object, std::optional<std::int64_t> id,
                          std::size_t depth);
  ordered_json ArrayJson(const NrbfArray& array, std::optional<std::int64_t> id, std::size_t depth);
  std::int64_t Assign(const void* identity);
  const ClassEntry& Entry(const NrbfClass& objectClass);
  ordered_json ClassJson(const NrbfClass& objectClass, const ClassEntry& entry) const;

  const NrbfValue& root_;
  // Must stay declared before libraries_, which the constructor builds from it: members are
  // initialized in declaration order.
  Survey survey_;
  LibraryTable libraries_;
  std::unordered_map<const void*, std::int64_t> ids_;
  std::int64_t nextId_ = 1;
  std::deque<NrbfValue> hoisted_;
  // Points into bySignature_, whose elements keep their address when the map grows.
  std::unordered_map<const NrbfClass*, const ClassEntry*> entries_;
  std::unordered_map<std::string, ClassEntry> bySignature_;
  std::set<std::string> keys_;
  ordered_json classes_ = ordered_json::object();
};

ordered_json JsonEmitter::Document() {
  ordered_json document = ordered_json::object();
  // The root has no declared type, so it is treated as an Object slot: a primitive root prints
  // with its type around it.
  document[JsonKeys::kRoot] = Value(root_, NrbfMemberType::Object(), 0);
  ordered_json objects = ordered_json::array();
  // Definitions may queue more values, so this runs until the queue is empty. Each starts at depth
  // 1: a chain of 200 links leaves links 33, 64, 95, 126, 157 and 188 here.
  while (!hoisted_.empty()) {
    NrbfValue value = std::move(hoisted_.front());
    hoisted_.pop_front();
    objects.push_back(Definition(value, ids_.at(value.Identity()), 1));
  }
  if (!objects.empty()) document[JsonKeys::kObjects] = std::move(objects);
  // Moved out only now, since the hoisted definitions can still add classes. After this the
  // emitter is spent, so it serves one Document call.
  if (!classes_.empty()) document[JsonKeys::kClasses] = std::move(classes_);
  if (!libraries_.empty()) document[JsonKeys::kLibraries] = libraries_.ToJson();
  return document;
}

ordered_json JsonEmitter::Value(const NrbfValue& value, const NrbfMemberType& slot,
                                std::size_t depth) {
  switch (value.kind()) {
    case NrbfValueKind::Null:
      return nullptr;
    case NrbfValueKind::Primitive: {
      ordered_json bare = JsonPrimitive::ToJson(value);
      if (slot.binaryType() == NrbfBinaryType::Primitive &&
          slot.primitiveType() == value.primitiveType()) {
        return bare;
      }
      return ordered_json{{storage::NrbfPrimitiveTypeName(value.primitiveType()), bare}};
    }
    default:
      return Node(value, depth);
  }
}

ordered_json JsonEmitter::Node(const NrbfValue& value, std::size_t depth) {
  const void* identity = value.Identity();
  if (auto known = ids_.find(identity); known != ids_.end()) {
    return ordered_json{{JsonKeys::kRef, known->second}};
  }
  bool shared = survey_.reached.at(identity) > 1;
  if (value.kind() == NrbfValueKind::String) {
    if (!shared) return value.AsString();
    return ordered_json{{JsonKeys::kId, Assign(identity)}, {JsonKeys::kString, value.AsString()}};
  }
  // Applies to values reached once too: they need an id because their definition will stand
  // elsewhere. Strings have already returned above.
  if (depth >= GraphToJson::kMaxNesting) {
    std::int64_t id = Assign(identity);
    hoisted_.push_back(value);
    return ordered_json{{JsonKeys::kRef, id}};
  }
  // The id is assigned before Definition goes into the contents, so a link back to this value
  // finds it in ids_ and becomes a reference instead of endless recursion.
  return Definition(value, shared ? std::optional(Assign(identity)) : std::nullopt, depth);
}

ordered_json JsonEmitter::Definition(const NrbfValue& value, std::optional<std::int64_t> id,
                                     std::size_t depth) {
  if (value.kind() == NrbfValueKind::Object) return ObjectJson(*value.AsObject(), id, depth);
  return ArrayJson(*value.AsArray(), id, depth);
}

ordered_json JsonEmitter::ObjectJson(const NrbfObject& object, std::optional<std::int64_t> id,
                                     std::size_t depth) {
  const NrbfClass& objectClass = object.objectClass();
  const ClassEntry& entry = Entry(objectClass);
  ordered_json json = ordered_json::object();
  json[JsonKeys::kObjectClass] = entry.key;
  if (id) json[JsonKeys::kId] = *id;
  if (object.valueType()) json[JsonKeys::kStruct] = true;
  ordered_json values = ordered_json::array();
  for (std::size_t i = 0; i < object.memberCount(); ++i) {
    ordered_json member = Value(object.value(i), objectClass.memberType(i), depth + 1);
    if (entry.uniqueNames) {
      json[EscapedName(objectClass.memberName(i))] = std::move(member);
    } else {
      values.push_back(std::move(member));
    }
  }
  if (!entry.uniqueNames) json[JsonKeys::kValues] = std::move(values);
  return json;
}

ordered_json JsonEmitter::ArrayJson(const NrbfArray& array, std::optional<std::int64_t> id,
                                    std::size_t depth) {
  ordered_json json = ordered_json::object();
  json[JsonKeys::kArray] = JsonMemberType::ToJson(array.elementType(), libraries_);
  if (id) json[JsonKeys::kId] = *id;
  if (array.arrayType() != storage::NrbfArrayType::Single) {
    json[JsonKeys::kShape] = storage::NrbfArrayTypeName(array.arrayType());
  }
  if (!array.lengths().empty()) json[JsonKeys::kLengths] = array.lengths();
  if (!array.lowerBounds().empty()) json[JsonKeys::kLowerBounds] = array.lowerBounds();
  ordered_json items = ordered_json::array();
  for (const NrbfValue& element : array.elements()) {
    items.push_back(Value(element, array.elementType(), depth + 1));
  }
  json[JsonKeys::kItems] = std::move(items);
  return json;
}

// Call it once per identity, after a miss in ids_: emplace would keep an existing id while the
// returned number moved on.
std::int64_t JsonEmitter::Assign(const void* identity) {
  ids_.emplace(identity, nextId_);
  return nextId_++;
}

// Classes with the same name, library and members are one entry, however many class records
// the stream had for them.
const JsonEmitter::ClassEntry& JsonEmitter::Entry(const NrbfClass& objectClass) {
  if (auto known = entries_.find(&objectClass); known != entries_.end()) return *known->second;
  // Member names and types belong to the signature because two class records can share name and
  // library yet differ in their members.
  std::string signature = objectClass.name() + '\n' + objectClass.libraryName();
  for (std::size_t i = 0; i < objectClass.memberCount(); ++i) {
    signature += '\n' + objectClass.memberName(i) + '\t' + objectClass.memberType(i).Describe();
  }
  auto [slot, added] = bySignature_.try_emplace(std::move(signature));
  ClassEntry& entry = slot->second;
  if (added) {
    const std::string readable = ReadableName::Of(objectClass.name());
    entry.key = readable;
    // Counts up from 2 until a free key is found: the second class that reads "Thing" becomes
    // "Thing #2".
    for (int n = 2; keys_.count(entry.key) > 0; ++n)
      entry.key = readable + " #" + std::to_string(n);
    keys_.insert(entry.key);
    entry.uniqueNames = UniqueNames(objectClass);
    // ClassJson reads key and uniqueNames, so both must be set by now.
    classes_[entry.key] = ClassJson(objectClass, entry);
  }
  entries_.emplace(&objectClass, &entry);
  return entry;
}

ordered_json JsonEmitter::ClassJson(const NrbfClass& objectClass, const ClassEntry& entry) const {
  ordered_json json = ordered_json::object();
  if (objectClass.name() != entry.key) json[JsonKeys::kName] = objectClass.name();
  if (!objectClass.isSystemClass()) {
    json[JsonKeys::kLibrary] = libraries_.Key(objectClass.libraryName());
  }
  ordered_json members = entry.uniqueNames ? ordered_json::object() : ordered_json::array();
  for (std::size_t i = 0; i < objectClass.memberCount(); ++i) {
    ordered_json type = JsonMemberType::ToJson(objectClass.memberType(i), libraries_);
    if (entry.uniqueNames) {
      // Not escaped, unlike in ObjectJson: this object holds member names alone, with no keys of
      // the format beside them.
      members[objectClass.memberName(i)] = std::move(type);
    } else {
      members.push_back(ordered_json::array({objectClass.memberName(i), std::move(type)}));
    }
  }
  json[JsonKeys::kMembers] = std::move(members);
  return json;
}

}  // namespace

ordered_json GraphToJson::Convert(const NrbfValue& root) {
  return JsonEmitter(root).Document();
}

}  // namespace tools
