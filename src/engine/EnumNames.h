#pragma once
// EnumNames<E>: optional table of an enumeration's names, so that layout
// templates may write enum fields by name. Specialise with a static member
// `values`, an array of {name, value} pairs.

#include <string_view>
#include <utility>

namespace engine {

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = requires {
  EnumNames<E>::values;
};

template <NamedEnum E>
const std::string_view* FindEnumName(E value) {
  for (const auto& [name, v] : EnumNames<E>::values) {
    if (v == value) return &name;
  }
  return nullptr;
}

}  // namespace engine
