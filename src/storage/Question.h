#pragma once
// Question: one question of a test: its text, the text of each answer choice
// and the right choice.

#include <map>
#include <string>
#include <string_view>

#include "core/RecordFields.h"
#include "storage/QuestionAnswer.h"

namespace storage {

struct Question {
  std::string question;
  std::map<QuestionAnswer, std::string> answers;
  QuestionAnswer correctAnswer = QuestionAnswer::A;

  // The choice an answer letter names, "A" to "E" in either case. Throws
  // std::invalid_argument for any other text.
  static QuestionAnswer ParseAnswer(std::string_view key);
  // Stores the text of one choice without the line feeds at its end.
  void AddAnswer(QuestionAnswer answer, std::string_view text);

  static constexpr std::string_view kClassName = "Question";
  static constexpr auto Fields() {
    using core::Field;
    return std::tuple{Field("question", &Question::question), Field("answers", &Question::answers),
                      Field("correctAnswer", &Question::correctAnswer)};
  }
};

}  // namespace storage
