/*
 * Checks which letters ParseAnswer accepts and how AddAnswer trims and overwrites texts.
 */
#include "storage/Question.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace storage {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

TEST(QuestionParseAnswer, LettersAToEInEitherCase) {
  const std::pair<const char*, QuestionAnswer> letters[] = {
      {"A", QuestionAnswer::A}, {"b", QuestionAnswer::B}, {"C", QuestionAnswer::C},
      {"c", QuestionAnswer::C}, {"d", QuestionAnswer::D}, {"E", QuestionAnswer::E}};
  for (const auto& [key, answer] : letters)
    EXPECT_EQ(Question::ParseAnswer(key), answer) << key;
  // '@' and 'F' are the direct neighbours of the accepted range. "ç" is two bytes in UTF-8 and
  // fails on length, while "\xC3" is one byte and fails on range.
  for (const char* key : {"", "F", "f", "@", "AA", " A", "A ", "1", "ç", "\xC3"})
    EXPECT_THROW(Question::ParseAnswer(key), std::invalid_argument) << key;
}

TEST(QuestionAddAnswer, DropsTrailingLineFeedsAndReplaces) {
  Question question;
  question.AddAnswer(QuestionAnswer::A, "iki\nsatır\n\n");
  question.AddAnswer(QuestionAnswer::B, "\n");
  // Only line feeds are removed, so the carriage return before one stays, as do line feeds inside
  // a text.
  question.AddAnswer(QuestionAnswer::C, "son\r\n");
  question.AddAnswer(QuestionAnswer::D, "eski");
  question.AddAnswer(QuestionAnswer::D, "yeni");
  EXPECT_THAT(question.answers,
              ElementsAre(Pair(QuestionAnswer::A, "iki\nsatır"), Pair(QuestionAnswer::B, ""),
                          Pair(QuestionAnswer::C, "son\r"), Pair(QuestionAnswer::D, "yeni")));
}

}  // namespace
}  // namespace storage
