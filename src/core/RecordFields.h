#pragma once
// RecordFields: how a plain record struct declares its fields once, in order,
// by name. The stored-record encoder and the JSON reader both walk this list,
// so a field's name is at the same time its stored member name and its JSON key.
//
//   struct TopicData {
//     int32_t id = 0;
//     int32_t lastIndex = 0;
//     static constexpr std::string_view kClassName = "TopicData";
//     static constexpr auto Fields() {
//       return std::tuple{Field("id", &TopicData::id), Field("lastIndex", &TopicData::lastIndex)};
//     }
//   };

#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace core {

template <class C, class M>
struct FieldOf {
  using Record = C;
  using Type = M;
  std::string_view name;
  M C::*member;
};

template <class C, class M>
constexpr FieldOf<C, M> Field(std::string_view name, M C::*member) {
  return {name, member};
}

template <class R>
concept Record = requires {
  { R::kClassName } -> std::convertible_to<std::string_view>;
  R::Fields();
};

// Calls visit(name, value) for every field of `record`, in declaration order.
template <Record R, class F>
constexpr void ForEachField(R& record, F&& visit) {
  std::apply([&](const auto&... field) { (visit(field.name, record.*(field.member)), ...); },
             R::Fields());
}

// EnumName<E>: the class name an enumeration is stored under; specialise it
// for every enum a record holds.
template <class E>
struct EnumName;

template <class E>
concept RecordEnum = std::is_enum_v<E> && requires {
  { EnumName<E>::value } -> std::convertible_to<std::string_view>;
};

template <Record R>
constexpr size_t FieldCount() {
  return std::tuple_size_v<decltype(R::Fields())>;
}

}  // namespace core
