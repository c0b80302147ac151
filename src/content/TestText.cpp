/*
 * Turns a JSON text into units of questions in one pass: the tree is parsed, its elements are
 * checked to be objects, and then each question is read and added to the unit in progress. That
 * unit lives in the Result, which is the only state carried from one question to the next. Any
 * failure leaves as a JsonError, so a caller gets either a whole result or none.
 */
#include "content/TestText.h"

#include <algorithm>
#include <stdexcept>

#include "content/HandReadJson.h"
#include "content/JsonError.h"

namespace content {
namespace {

using Json = HandReadJson::Json;

constexpr std::string_view kOptionKeys[] = {"option_a", "option_b", "option_c", "option_d",
                                            "option_e"};

// The pointers refer into `tree`, which must outlive them. All elements are checked before the
// first question is read, so a stray number late in the array is reported ahead of a bad answer in
// an earlier question.
std::vector<const Json*> QuestionObjects(const Json& tree) {
  if (!tree.is_array() && !tree.is_object()) {
    throw JsonError(std::string("a test text is an array or object of questions, found ") +
                    tree.type_name());
  }
  std::vector<const Json*> questions;
  for (const Json& element : tree) {
    if (!element.is_object())
      throw JsonError(std::string("expected a question object, found ") + element.type_name());
    questions.push_back(&element);
  }
  return questions;
}

std::shared_ptr<storage::Question> ReadQuestion(const Json& object) {
  auto question = std::make_shared<storage::Question>();
  question->question = HandReadJson::Text(object, "question");
  // ParseAnswer reports a bad letter as invalid_argument. Changing it to JsonError lets Parse
  // catch it and put the question's index in front.
  try {
    question->correctAnswer = storage::Question::ParseAnswer(HandReadJson::Text(object, "answer"));
  } catch (const std::invalid_argument& error) {
    throw JsonError(std::string("\"answer\": ") + error.what());
  }
  // The position in kOptionKeys doubles as the enum value, so the keys must stay in the order of
  // the answer letters: index 2 is "option_c" and answer C.
  for (size_t letter = 0; letter < std::size(kOptionKeys); ++letter) {
    question->AddAnswer(static_cast<storage::QuestionAnswer>(letter),
                        HandReadJson::Text(object, kOptionKeys[letter]));
  }
  return question;
}

// Appends the question to the current unit, or to a new one when its unit name differs.
void AddQuestion(const Json& object, TestText::Result& result) {
  const std::string name = HandReadJson::Text(object, "unit_name");
  // Only the current unit is compared. For X, Y, X the third question replaces the Y unit with a
  // new X unit holding that question alone.
  if (!result.unit || result.unit->name != name) {
    result.unit = std::make_shared<storage::TestUnit>();
    result.unit->name = name;
  }
  result.unit->questions.push_back(ReadQuestion(object));
  if (std::find(result.unitNames.begin(), result.unitNames.end(), name) == result.unitNames.end()) {
    result.unitNames.push_back(name);
  }
}

}  // namespace

TestText::Result TestText::Parse(std::string_view text) {
  const Json tree = HandReadJson::Tree(text);
  Result result;
  size_t index = 0;
  for (const Json* object : QuestionObjects(tree)) {
    try {
      AddQuestion(*object, result);
    } catch (const JsonError& error) {
      throw JsonError("question " + std::to_string(index) + ": " + error.what());
    }
    ++index;
  }
  return result;
}

}  // namespace content
