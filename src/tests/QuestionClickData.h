#pragma once
// QuestionClickData: the answer the student gave to one question in the
// current attempt on the test screen, and whether it was right. Kept only for
// the attempt; never stored.

#include "storage/QuestionAnswer.h"
#include "tests/QuestionState.h"

namespace tests {

struct QuestionClickData {
  storage::QuestionAnswer clickedAnswer = storage::QuestionAnswer::A;
  QuestionState state = QuestionState::Correct;
};

}  // namespace tests
