#pragma once
// QuestionAnswer: the five answer choices of a question, A to E.

#include <cstdint>

#include "core/RecordFields.h"

namespace storage {

enum class QuestionAnswer : int32_t { A = 0, B = 1, C = 2, D = 3, E = 4 };

}  // namespace storage

template <>
struct core::EnumName<storage::QuestionAnswer> {
  static constexpr std::string_view value = "QuestionAnswer";
};
