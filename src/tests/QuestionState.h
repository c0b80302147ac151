#pragma once
// QuestionState: how one answered question of an attempt went.

#include <cstdint>

namespace tests {

enum class QuestionState : int32_t { Correct = 0, Wrong = 1 };

}  // namespace tests
