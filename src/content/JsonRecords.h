#pragma once
// JsonRecords: the JSON reader of the typed content bodies. It fills the app's
// plain records (core/RecordFields.h) from a JSON tree by their field lists, so
// the field names that the stored form uses are the JSON keys as well.
//
// A field takes the member whose key is its name; when there is none, the
// first member (keys sorted by byte value) whose key equals its name ignoring
// ASCII case.
// Members that name no field are ignored; fields without a member keep their
// value, so filling an existing record overwrites only what the body holds.
// A member overwrites its field as a whole: a list, set or map is replaced, a
// nested record is a new record. Values by field type:
//
//   bool                         true or false
//   int32_t, int64_t             an integer (a number with a fraction of 0 too)
//                                within the type's range
//   double                       any number
//   std::string                  a text; null reads as the empty text
//   core::DateTime               an ISO 8601 text (IsoDateTime)
//   enum                         its integer value, or, for an enum with
//                                engine::EnumNames, a name ignoring case
//   std::shared_ptr<Record>      an object, or null for none
//   std::vector<T>               an array of T; null reads as empty
//   std::set<int32_t>            an array of integers; null reads as empty
//   std::map<enum, std::string>  an object keyed by the enum's names or values
//
// Any other value (null for a number, a text for a number, ...) fails the
// read with JsonError; a record being filled in place may by then hold some
// of the body's values, but a list, set or map field is either replaced whole
// or left as it was. Pure functions of their input; any thread.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "content/JsonError.h"
#include "core/DateTime.h"
#include "core/RecordFields.h"
#include "engine/EnumNames.h"

namespace content {

class JsonRecords {
 public:
  using Json = nlohmann::json;

  // The tree of `body`; throws JsonError when the body is not JSON.
  static Json Tree(std::string_view body);

  // A new T read from `body`: a record (the body is an object), a shared
  // record, or a list of them.
  template <class T>
  static T Parse(std::string_view body) {
    T value{};
    Read(Tree(body), value);
    return value;
  }

  // Writes `body` into `target`: a record, or a shared record (made when
  // absent), is filled in place; any other value is replaced.
  template <class T>
  static void Fill(std::string_view body, T& target) {
    const Json tree = Tree(body);
    if constexpr (core::Record<T>) {
      FillObject(tree, target);
    } else if constexpr (IsSharedRecord<T>::value) {
      if (tree.is_null()) {
        target.reset();
        return;
      }
      if (!target) target = std::make_shared<typename T::element_type>();
      FillObject(tree, *target);
    } else {
      Read(tree, target);
    }
  }

  // Overwrites the fields of `record` that members of `object` name.
  template <core::Record R>
  static void FillObject(const Json& object, R& record) {
    if (!object.is_object()) Mismatch("an object", object);
    std::apply([&](const auto&... field) { (FillField(object, field, record), ...); }, R::Fields());
  }

  // Replaces `out` with the value of `json`.
  static void Read(const Json& json, bool& out);
  static void Read(const Json& json, int32_t& out);
  static void Read(const Json& json, int64_t& out);
  static void Read(const Json& json, double& out);
  static void Read(const Json& json, std::string& out);
  static void Read(const Json& json, core::DateTime& out);

  template <class E>
  requires std::is_enum_v<E>
  static void Read(const Json& json, E& out) {
    using Underlying = std::underlying_type_t<E>;
    if (json.is_string()) {
      out = EnumByName<E>(json.get_ref<const std::string&>());
      return;
    }
    int64_t value = 0;
    Read(json, value);
    if (value < std::numeric_limits<Underlying>::min() ||
        value > std::numeric_limits<Underlying>::max()) {
      throw JsonError("enum value " + std::to_string(value) + " out of range");
    }
    out = static_cast<E>(value);
  }

  template <core::Record R>
  static void Read(const Json& json, R& out) {
    R fresh{};
    FillObject(json, fresh);
    out = std::move(fresh);
  }

  template <core::Record R>
  static void Read(const Json& json, std::shared_ptr<R>& out) {
    if (json.is_null()) {
      out.reset();
      return;
    }
    auto fresh = std::make_shared<R>();
    FillObject(json, *fresh);
    out = std::move(fresh);
  }

  template <class T>
  static void Read(const Json& json, std::vector<T>& out) {
    if (json.is_null()) {
      out.clear();
      return;
    }
    if (!json.is_array()) Mismatch("an array", json);
    std::vector<T> fresh(json.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
      try {
        Read(json[i], fresh[i]);
      } catch (const JsonError& error) {
        throw JsonError("[" + std::to_string(i) + "] " + error.what());
      }
    }
    out = std::move(fresh);
  }

  static void Read(const Json& json, std::set<int32_t>& out);

  template <class K>
  requires std::is_enum_v<K>
  static void Read(const Json& json, std::map<K, std::string>& out) {
    if (json.is_null()) {
      out.clear();
      return;
    }
    if (!json.is_object()) Mismatch("an object", json);
    std::map<K, std::string> fresh;
    for (auto member = json.begin(); member != json.end(); ++member) {
      K key{};
      Read(KeyValue(member.key()), key);
      Read(*member, fresh[key]);
    }
    out = std::move(fresh);
  }

  // Whether `a` and `b` are equal when ASCII letters are compared ignoring case.
  static bool SameIgnoringCase(std::string_view a, std::string_view b);
  // Throws JsonError: expected `what`, found the kind of `json`.
  [[noreturn]] static void Mismatch(std::string_view what, const Json& json);

 private:
  template <class T>
  struct IsSharedRecord : std::false_type {};
  template <core::Record R>
  struct IsSharedRecord<std::shared_ptr<R>> : std::true_type {};

  // The member that field `name` takes, or none.
  static const Json* MemberFor(const Json& object, std::string_view name);
  // A map key as the value it stands for: an integer text as a number, else the text.
  static Json KeyValue(const std::string& key);

  template <class R, class Field>
  static void FillField(const Json& object, const Field& field, R& record) {
    const Json* member = MemberFor(object, field.name);
    if (member == nullptr) return;
    try {
      Read(*member, record.*(field.member));
    } catch (const JsonError& error) {
      throw JsonError(std::string(R::kClassName) + "." + std::string(field.name) + ": " +
                      error.what());
    }
  }

  template <class E>
  static E EnumByName(const std::string& name) {
    if constexpr (engine::NamedEnum<E>) {
      for (const auto& [known, value] : engine::EnumNames<E>::values) {
        if (SameIgnoringCase(known, name)) return value;
      }
      throw JsonError("\"" + name + "\" names no value of the enum");
    } else {
      throw JsonError("expected an enum's number, found text \"" + name + "\"");
    }
  }
};

// A new T from the JSON `body` (see JsonRecords::Parse); throws JsonError.
template <class T>
T ParseJson(const std::string& body) {
  return JsonRecords::Parse<T>(body);
}

// Writes the JSON `body` into `record` in place (see JsonRecords::Fill); throws JsonError.
template <class T>
void FillJson(const std::string& body, T& record) {
  JsonRecords::Fill(body, record);
}

}  // namespace content
