/*
 * Exercises TestText::Parse through small JSON texts, with no fixture or shared state. The first
 * tests cover how questions are grouped into units and which unit is returned, the next ones how
 * single values are read, and the parameterized suite at the end covers texts that must be
 * refused. QuestionJson builds the questions whose wording does not matter, numbered so that a
 * test can tell which of them ended up in the unit.
 */
#include "content/TestText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/JsonError.h"

namespace content {
namespace {

using storage::QuestionAnswer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// `unit` and `answer` are pasted in without escaping, so they must not contain quotes or
// backslashes. The number goes into the question and option a: number 4 gives "Soru 4" and "a4".
// The line break inside the raw string falls between members, where JSON allows white space.
std::string QuestionJson(const std::string& unit, const std::string& answer, int number) {
  const std::string n = std::to_string(number);
  return R"({"unit_name": ")" + unit + R"(", "question": "Soru )" + n + R"(", "answer": ")" +
         answer + R"(", "option_a": "a)" + n + R"(", "option_b": "b", "option_c": "c",
         "option_d": "d", "option_e": "e"})";
}

// One answer is "B" and the other "e", so both letter cases are read.
TEST(TestText, OneUnitWithItsQuestionsInOrder) {
  const auto result = TestText::Parse(R"([
    {"unit_name": "TYT Türkçe 1", "question": "Hangisi bir ünlem cümlesidir?", "answer": "B",
     "option_a": "Geldim.", "option_b": "Eyvah!", "option_c": "Gel.", "option_d": "Gelir mi?",
     "option_e": "Geldi."},
    {"unit_name": "TYT Türkçe 1", "question": "Hangisi doğrudur?", "answer": "e",
     "option_a": "1", "option_b": "2", "option_c": "3", "option_d": "4", "option_e": "5"}])");
  ASSERT_NE(result.unit, nullptr);
  const storage::TestUnit& unit = *result.unit;
  EXPECT_EQ(unit.name, "TYT Türkçe 1");
  // The text carries no id, time or personal flag, so these stay at the unit's defaults.
  EXPECT_EQ(unit.id, 0);
  EXPECT_EQ(unit.creationTime, core::DateTime::MinValue());
  EXPECT_FALSE(unit.isPersonal);
  ASSERT_EQ(unit.questions.size(), 2u);
  const storage::Question& first = *unit.questions[0];
  EXPECT_EQ(first.question, "Hangisi bir ünlem cümlesidir?");
  EXPECT_EQ(first.correctAnswer, QuestionAnswer::B);
  EXPECT_THAT(first.answers,
              ElementsAre(Pair(QuestionAnswer::A, "Geldim."), Pair(QuestionAnswer::B, "Eyvah!"),
                          Pair(QuestionAnswer::C, "Gel."), Pair(QuestionAnswer::D, "Gelir mi?"),
                          Pair(QuestionAnswer::E, "Geldi.")));
  EXPECT_EQ(unit.questions[1]->correctAnswer, QuestionAnswer::E);
  EXPECT_THAT(result.unitNames, ElementsAre("TYT Türkçe 1"));
}

// Questions 0 to 3 belong to X and 4 to 9 to Y. The result is therefore the Y unit with six
// questions, starting at "Soru 4", while X survives only as a name.
TEST(TestText, TheLastUnitBegunIsTheResultAndEveryUnitIsNamed) {
  std::string text = "[";
  for (int i = 0; i < 10; ++i)
    text += (i ? "," : "") + QuestionJson(i < 4 ? "X" : "Y", "A", i);
  text += "]";
  const auto result = TestText::Parse(text);
  ASSERT_NE(result.unit, nullptr);
  EXPECT_EQ(result.unit->name, "Y");
  ASSERT_EQ(result.unit->questions.size(), 6u);
  EXPECT_EQ(result.unit->questions[0]->question, "Soru 4");
  EXPECT_THAT(result.unitNames, ElementsAre("X", "Y"));
}

// Three units are begun but only two names are listed. The returned X unit holds just "Soru 2",
// because the earlier X unit with "Soru 0" is not taken up again.
TEST(TestText, AUnitNameMetAgainBeginsAFreshUnit) {
  const auto result =
      TestText::Parse("[" + QuestionJson("X", "A", 0) + "," + QuestionJson("Y", "A", 1) + "," +
                      QuestionJson("X", "A", 2) + "]");
  ASSERT_NE(result.unit, nullptr);
  EXPECT_EQ(result.unit->name, "X");
  ASSERT_EQ(result.unit->questions.size(), 1u);
  EXPECT_EQ(result.unit->questions[0]->question, "Soru 2");
  EXPECT_THAT(result.unitNames, ElementsAre("X", "Y"));
}

// The keys are "z" and then "a", so a reader that sorted members by key would put "Soru 2" first
// and fail.
TEST(TestText, AnObjectOfQuestionsIsReadInMemberOrder) {
  const auto result = TestText::Parse(R"({"z": )" + QuestionJson("U", "C", 1) + R"(, "a": )" +
                                      QuestionJson("U", "D", 2) + "}");
  ASSERT_NE(result.unit, nullptr);
  ASSERT_EQ(result.unit->questions.size(), 2u);
  EXPECT_EQ(result.unit->questions[0]->question, "Soru 1");
  EXPECT_EQ(result.unit->questions[1]->correctAnswer, QuestionAnswer::D);
}

// In a raw string \n stays a JSON escape and becomes a line feed only when parsed. Option a keeps
// its inner line feed, b keeps the carriage return, c shrinks to nothing and d keeps the space
// before its line feed. Option e shows that a number is read as its text.
TEST(TestText, OptionTextsLoseTheirTrailingLineFeedsOnly) {
  const auto result = TestText::Parse(R"([{"unit_name": "U", "question": "Soru\n", "answer": "a",
    "option_a": "iki satır\nburada\n\n", "option_b": "\r\n", "option_c": "\n\n\n",
    "option_d": " boşluk \n", "option_e": 42}])");
  const storage::Question& question = *result.unit->questions[0];
  EXPECT_EQ(question.question, "Soru\n");  // only option texts are trimmed
  EXPECT_THAT(question.answers,
              ElementsAre(Pair(QuestionAnswer::A, "iki satır\nburada"),
                          Pair(QuestionAnswer::B, "\r"), Pair(QuestionAnswer::C, ""),
                          Pair(QuestionAnswer::D, " boşluk "), Pair(QuestionAnswer::E, "42")));
}

// The answer is the one key given, since an empty answer is refused. An empty unit name still
// begins a unit: with no unit yet, the name is not compared.
TEST(TestText, MissingKeysReadEmpty) {
  const auto result = TestText::Parse(R"([{"answer": "c"}])");
  ASSERT_NE(result.unit, nullptr);
  EXPECT_EQ(result.unit->name, "");
  const storage::Question& question = *result.unit->questions[0];
  EXPECT_EQ(question.question, "");
  EXPECT_EQ(question.correctAnswer, QuestionAnswer::C);
  // Without this count the loop below would also pass on an empty map.
  ASSERT_EQ(question.answers.size(), 5u);
  for (const auto& [letter, text] : question.answers)
    EXPECT_EQ(text, "");
  EXPECT_THAT(result.unitNames, ElementsAre(""));
}

// Both empty containers are accepted, so a caller must be ready for a null unit without an
// exception.
TEST(TestText, NoQuestionsGiveNoUnit) {
  for (const char* text : {"[]", "{}"}) {
    const auto result = TestText::Parse(text);
    EXPECT_EQ(result.unit, nullptr) << text;
    EXPECT_TRUE(result.unitNames.empty()) << text;
  }
}

// `message` is only a part of the expected error text, enough to show which check refused the
// input.
struct Malformed {
  std::string text;
  const char* message;
};

class TestTextMalformed : public ::testing::TestWithParam<Malformed> {};

// FAIL runs only if Parse returns. An exception of another type is not caught here and fails the
// test as well.
TEST_P(TestTextMalformed, FailsTheWholeParse) {
  try {
    (void)TestText::Parse(GetParam().text);
    FAIL() << GetParam().text;
  } catch (const JsonError& error) {
    EXPECT_THAT(error.what(), HasSubstr(GetParam().message)) << error.what();
  }
}

// The cases follow the order of the checks: broken JSON, a wrong outermost value, a wrong element,
// a bad answer, then a member of the wrong type. Wrong elements carry no question number because
// they are found before questions are read. Numbers count from 0, so the "F" in the second object
// is "question 1".
INSTANTIATE_TEST_SUITE_P(
    Cases, TestTextMalformed,
    ::testing::Values(
        Malformed{"", "not JSON"}, Malformed{"[{\"answer\": \"A\"}", "not JSON"},
        Malformed{"Soru 1: ...", "not JSON"}, Malformed{"\"[]\"", "found string"},
        Malformed{"12", "found number"}, Malformed{"null", "found null"},
        Malformed{"[1]", "expected a question object, found number"},
        Malformed{"[{\"answer\": \"A\"}, null]", "expected a question object, found null"},
        Malformed{"[{\"question\": \"?\"}]", "question 0: \"answer\": \"\" is not an answer"},
        Malformed{"[{\"answer\": \"A\"}, {\"answer\": \"F\"}]", "question 1: \"answer\""},
        Malformed{"[{\"answer\": \"AB\"}]", "\"AB\" is not an answer letter"},
        Malformed{"[{\"answer\": \" a\"}]", "\" a\""},
        Malformed{"[{\"answer\": \"Ç\"}]", "is not an answer"},
        Malformed{"[{\"answer\": 1}]", "\"1\" is not an answer"},
        Malformed{"[{\"answer\": \"A\", \"unit_name\": {}}]",
                  "\"unit_name\": expected a text, found object"},
        Malformed{"[{\"answer\": \"A\", \"option_c\": [\"x\"]}]",
                  "\"option_c\": expected a text, found array"}));

}  // namespace
}  // namespace content
