/*
 * Selects a reader at compile time from the field's type, with the primary template taking plain
 * values and the specialisations taking engine types and lists. The readers share one Read
 * signature, which lets the vector reader call the one for its element type, and so on for nested
 * lists. Only the reference and event readers use the context, to turn paths into objects while
 * the template is applied. Failures are thrown as exceptions, either here or by the JSON library's
 * own conversions.
 */
#pragma once
// FieldTraits<M>: how a component field of type M is read from a layout
// template's JSON value. Supported: bool, integers, floating point, text,
// enums (number, or name when EnumNames<E> is given), Color ("#RRGGBB[AA]"),
// Vector2 ([x, y]), ObjectRef and ComponentRef<T> (relative paths), Event<...>
// (a list of bindings) and std::vector of any of these. A value of the wrong
// kind throws, and the template loader reports it with the field's name.

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Color.h"
#include "engine/ComponentRef.h"
#include "engine/EnumNames.h"
#include "engine/Event.h"
#include "engine/FieldContext.h"
#include "engine/ObjectRef.h"
#include "engine/Vector2.h"

namespace engine {

MessageArgument ArgumentFromJson(const nlohmann::json& value);
PersistentCall PersistentCallFromJson(const nlohmann::json& value, const FieldContext& context);

template <class M>
struct FieldTraits {
  static void Read(const nlohmann::json& value, M& field, const FieldContext&) {
    if constexpr (std::is_same_v<M, bool>) {
      field = value.get<bool>();
    } else if constexpr (std::is_arithmetic_v<M>) {
      // Needed because get<M>() alone would turn true into 1 for types such as int. Fractions are
      // still accepted for integer fields and cut off, so 2.7 is read as 2.
      if (!value.is_number()) throw std::invalid_argument("expected a number");
      field = value.get<M>();
    } else if constexpr (std::is_same_v<M, std::string>) {
      field = value.get<std::string>();
    } else if constexpr (std::is_enum_v<M>) {
      ReadEnum(value, field);
    } else {
      // The condition depends on M, so it fails only when Read is instantiated for an unsupported
      // type, not whenever the header is included.
      static_assert(sizeof(M) == 0, "no FieldTraits for this field type");
    }
  }

 private:
  static void ReadEnum(const nlohmann::json& value, M& field) {
    if (value.is_number_integer()) {
      field = static_cast<M>(value.get<std::underlying_type_t<M>>());
      return;
    }
    // Without a names table this block is left out, and text ends at the throw below.
    if constexpr (NamedEnum<M>) {
      if (value.is_string()) {
        const auto name = value.get<std::string>();
        for (const auto& [n, v] : EnumNames<M>::values) {
          if (n == name) {
            field = v;
            return;
          }
        }
        throw std::invalid_argument("unknown enum name \"" + name + "\"");
      }
    }
    throw std::invalid_argument("expected an enum value");
  }
};

template <>
struct FieldTraits<Color> {
  static void Read(const nlohmann::json& value, Color& field, const FieldContext&) {
    // A value that is not text and text that FromHex rejects both end up as an empty optional, so
    // one check covers them.
    auto parsed = value.is_string() ? Color::FromHex(value.get<std::string>()) : std::nullopt;
    if (!parsed) throw std::invalid_argument("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    field = *parsed;
  }
};

template <>
struct FieldTraits<Vector2> {
  static void Read(const nlohmann::json& value, Vector2& field, const FieldContext&) {
    if (!value.is_array() || value.size() != 2) throw std::invalid_argument("expected [x, y]");
    field = {value[0].get<float>(), value[1].get<float>()};
  }
};

template <>
struct FieldTraits<ObjectRef> {
  static void Read(const nlohmann::json& value, ObjectRef& field, const FieldContext& context) {
    // Null is a valid value that clears the reference; a path that leads nowhere throws in Resolve
    // instead.
    if (value.is_null()) {
      field.Set(nullptr);
      return;
    }
    field.Set(&context.Resolve(value.get<std::string>()));
  }
};

template <class T>
struct FieldTraits<ComponentRef<T>> {
  static void Read(const nlohmann::json& value, ComponentRef<T>& field,
                   const FieldContext& context) {
    if (value.is_null()) {
      field.Set(nullptr);
      return;
    }
    GameObject& object = context.Resolve(value.get<std::string>());
    // The component is looked up right now, so it must already be on the object when this field is
    // read.
    T* component = object.GetComponent<T>();
    if (component == nullptr) {
      throw std::invalid_argument("object \"" + object.Path() +
                                  "\" has no component of the field's class");
    }
    field.Set(component);
  }
};

template <class... Args>
struct FieldTraits<Event<Args...>> {
  static void Read(const nlohmann::json& value, Event<Args...>& field,
                   const FieldContext& context) {
    if (!value.is_array()) throw std::invalid_argument("expected a list of bindings");
    // Replaces earlier bindings instead of adding to them; listeners added in code are kept
    // separately and stay.
    field.persistentCalls.clear();
    for (const auto& binding : value) {
      field.persistentCalls.push_back(PersistentCallFromJson(binding, context));
    }
  }
};

template <class E>
struct FieldTraits<std::vector<E>> {
  static void Read(const nlohmann::json& value, std::vector<E>& field,
                   const FieldContext& context) {
    if (!value.is_array()) throw std::invalid_argument("expected a list");
    field.clear();
    field.reserve(value.size());
    for (const auto& item : value) {
      E element{};
      // Each element is read by its own type's rules, so [[1, 2], [3, 4]] fills a vector of
      // Vector2 with two entries. If one throws, the elements before it are already in the field.
      FieldTraits<E>::Read(item, element, context);
      field.push_back(std::move(element));
    }
  }
};

}  // namespace engine
