#pragma once
// QuestionAnswer: the five answer choices of a question, A to E.

#include <cstdint>
#include <string_view>
#include <utility>

#include "core/RecordFields.h"
#include "engine/EnumNames.h"

namespace storage {

enum class QuestionAnswer : int32_t { A = 0, B = 1, C = 2, D = 3, E = 4 };

}  // namespace storage

template <>
struct core::EnumName<storage::QuestionAnswer> {
  static constexpr std::string_view value = "QuestionAnswer";
};

template <>
struct engine::EnumNames<storage::QuestionAnswer> {
  using T = storage::QuestionAnswer;
  static constexpr std::pair<std::string_view, T> values[] = {
      {"A", T::A}, {"B", T::B}, {"C", T::C}, {"D", T::D}, {"E", T::E}};
};
