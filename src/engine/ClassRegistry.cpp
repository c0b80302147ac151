/*
 * Keeps one ClassInfo per component type, found by type or by name, and converts message arguments
 * to the parameter types of bound methods. Add fills both tables; method and field lookups then
 * walk from a class up through its bases. Each walk finds the base by type anew, so a base may be
 * registered after the classes derived from it. Conversions throw instead of falling back to a
 * default value.
 */
#include "engine/ClassRegistry.h"

#include <charconv>
#include <map>

namespace engine {
namespace {

// byType owns the entries and byName points to the same ones. They are held by unique_ptr, so
// their addresses survive a rehash. The transparent std::less<> lets byName be searched with a
// string_view.
struct Tables {
  std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>> byType;
  std::map<std::string, ClassInfo*, std::less<>> byName;
};

Tables& GetTables() {
  // Created on first use, so it exists for whichever registration or lookup comes first.
  static Tables tables;
  return tables;
}

std::string Describe(const MessageArgument& argument) {
  // The case numbers are the positions of the alternatives in MessageArgument. Reordering those
  // without changing this switch would make std::get throw.
  switch (argument.index()) {
    case 0:
      return "no argument";
    case 1:
      return std::get<bool>(argument) ? "true" : "false";
    case 2:
      return std::to_string(std::get<int>(argument));
    case 3:
      return std::to_string(std::get<float>(argument));
    default:
      return "\"" + std::get<std::string>(argument) + "\"";
  }
}

// Being noreturn, it can end the conversion functions below without a return value after it.
[[noreturn]] void Mismatch(const MessageArgument& argument, const char* wanted) {
  throw std::invalid_argument(std::string("expected ") + wanted + ", got " + Describe(argument));
}

}  // namespace

ClassInfo& ClassRegistry::Add(const std::string& name, std::type_index type) {
  Tables& tables = GetTables();
  auto it = tables.byType.find(type);
  if (it == tables.byType.end()) {
    auto info = std::make_unique<ClassInfo>(ClassInfo{name, type, {}, {}, {}, {}});
    it = tables.byType.emplace(type, std::move(info)).first;
  } else if (it->second->name != name) {
    throw std::logic_error("class registered twice under different names: " + it->second->name +
                           " and " + name);
  }
  auto [named, inserted] = tables.byName.emplace(name, it->second.get());
  // Registering the same class again also finds the name taken, but by its own entry, which is
  // then returned for adding to.
  if (!inserted && named->second != it->second.get()) {
    throw std::logic_error("two classes registered under the name " + name);
  }
  return *it->second;
}

const ClassInfo* ClassRegistry::Find(std::type_index type) {
  const Tables& tables = GetTables();
  auto it = tables.byType.find(type);
  return it == tables.byType.end() ? nullptr : it->second.get();
}

const ClassInfo* ClassRegistry::Find(std::string_view name) {
  const Tables& tables = GetTables();
  auto it = tables.byName.find(name);
  return it == tables.byName.end() ? nullptr : it->second;
}

const ClassInfo* ClassInfo::Base() const {
  // Null as well when a base was declared but is not registered, which ends the walks below there.
  return base ? ClassRegistry::Find(*base) : nullptr;
}

bool ClassInfo::IsA(std::string_view className) const {
  for (const ClassInfo* c = this; c != nullptr; c = c->Base()) {
    if (c->name == className) return true;
  }
  return false;
}

// The search starts at the class itself, so its own entry hides one of the same name in a base.
const ClassInfo::Method* ClassInfo::FindMethod(std::string_view method) const {
  for (const ClassInfo* c = this; c != nullptr; c = c->Base()) {
    auto it = c->methods.find(std::string(method));
    if (it != c->methods.end()) return &it->second;
  }
  return nullptr;
}

const ClassInfo::FieldSetter* ClassInfo::FindField(std::string_view field) const {
  for (const ClassInfo* c = this; c != nullptr; c = c->Base()) {
    auto it = c->fields.find(std::string(field));
    if (it != c->fields.end()) return &it->second;
  }
  return nullptr;
}

bool ArgumentAsBool(const MessageArgument& argument) {
  if (auto* b = std::get_if<bool>(&argument)) return *b;
  // Any integer but 0 is true, whereas texts must be exactly "true" or "false"; the text "1" is
  // refused, and so is a float.
  if (auto* i = std::get_if<int>(&argument)) return *i != 0;
  if (auto* s = std::get_if<std::string>(&argument)) {
    if (*s == "true") return true;
    if (*s == "false") return false;
  }
  Mismatch(argument, "true or false");
}

int ArgumentAsInt(const MessageArgument& argument) {
  if (auto* i = std::get_if<int>(&argument)) return *i;
  if (auto* b = std::get_if<bool>(&argument)) return *b ? 1 : 0;
  // Cuts the fraction off towards zero: 2.9 becomes 2 and -2.9 becomes -2.
  if (auto* f = std::get_if<float>(&argument)) return static_cast<int>(*f);
  if (auto* s = std::get_if<std::string>(&argument)) {
    int value = 0;
    auto [end, error] = std::from_chars(s->data(), s->data() + s->size(), value);
    // The whole text must be the number: "12" passes, while "12a", " 12" and values too large for
    // an int are refused.
    if (error == std::errc() && end == s->data() + s->size()) return value;
  }
  Mismatch(argument, "an integer");
}

float ArgumentAsFloat(const MessageArgument& argument) {
  if (auto* f = std::get_if<float>(&argument)) return *f;
  if (auto* i = std::get_if<int>(&argument)) return static_cast<float>(*i);
  if (auto* s = std::get_if<std::string>(&argument)) {
    try {
      // std::stof throws on text that is no number or is out of range. The catch lets both end in
      // the same Mismatch as a partly read text such as "1.5x".
      size_t used = 0;
      float value = std::stof(*s, &used);
      if (used == s->size()) return value;
    } catch (const std::exception&) {
    }
  }
  Mismatch(argument, "a number");
}

std::string ArgumentAsString(const MessageArgument& argument) {
  if (auto* s = std::get_if<std::string>(&argument)) return *s;
  if (std::holds_alternative<std::monostate>(argument)) Mismatch(argument, "a text");
  if (auto* b = std::get_if<bool>(&argument)) return *b ? "true" : "false";
  if (auto* i = std::get_if<int>(&argument)) return std::to_string(*i);
  // Only a float can be left here. std::to_string writes six decimals, so 1.5 becomes "1.500000".
  return std::to_string(std::get<float>(argument));
}

}  // namespace engine
