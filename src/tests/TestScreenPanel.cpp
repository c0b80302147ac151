/*
 * Runs one attempt at a test: show a question, take an answer, wait, mark it, and end once each
 * question has an answer. Show resets the attempt, and DisplayQuestion redraws everything from
 * currentQuestionIndex and solvedQuestions, so moving between questions needs no other state. An
 * answer is recorded only after its wait, and only if displays_ shows that nothing was redrawn
 * meanwhile. CheckTestEnd then sets the solved flag and opens the result box, from which a
 * notification test can go on to SaveTest.
 */
#include "tests/TestScreenPanel.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "core/Wait.h"
#include "engine/ClassRegistry.h"
#include "engine/Log.h"
#include "platform/Toaster.h"
#include "storage/DatabaseController.h"
#include "ui/HeaderText.h"
#include "ui/PopupPanel.h"
#include "ui/PreloaderPanel.h"

namespace tests {
namespace {

// `pattern` with "{0}", "{1}", ... replaced by the values in order.
std::string Fill(std::string pattern, const std::vector<int>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    // The search resumes where the number was put in; a number contains no "{", so it cannot match
    // again and the loop ends. With values {10, 7}, "{0}: {1}" becomes "10: 7".
    for (size_t at = pattern.find(mark); at != std::string::npos; at = pattern.find(mark, at))
      pattern.replace(at, mark.size(), std::to_string(values[i]));
  }
  return pattern;
}

std::string OptionText(const storage::Question* question, storage::QuestionAnswer letter) {
  if (question == nullptr) return {};
  // A letter the question has no option for gives an empty text; its button stays in place with a
  // blank label.
  auto it = question->answers.find(letter);
  return it != question->answers.end() ? it->second : std::string();
}

}  // namespace

void TestScreenPanel::Show(std::shared_ptr<storage::TestUnit> testUnit, bool notification) {
  // Checked before anything changes, so a refused test leaves the running attempt as it was.
  if (!testUnit || testUnit->questions.empty())
    throw std::invalid_argument("a test without questions cannot be started");
  Show();
  unit = std::move(testUnit);
  fromNotification = notification;
  currentQuestionIndex = 0;
  solvedQuestions.clear();
  DisplayQuestion();
}

void TestScreenPanel::DisplayQuestion() {
  // Each redraw makes a waiting AnswerQuestion stale. Comparing questions alone would miss a
  // student who left and came back to the same question, or restarted the test, during the wait.
  ++displays_;
  currentQuestion = unit->questions[static_cast<size_t>(currentQuestionIndex)];
  if (engine::Text* label = question.get())
    label->text = currentQuestion ? currentQuestion->question : std::string();
  if (engine::Text* label = questionNumber.get()) {
    label->text =
        std::to_string(currentQuestionIndex + 1) + "/" + std::to_string(unit->questions.size());
  }
  for (const auto& ref : answers) {
    QuestionAnswerButton* button = ref.get();
    if (button == nullptr) continue;
    button->Initialize(OptionText(currentQuestion.get(), button->type));
    button->clickable = true;
  }
  // Has to follow the loop above, which sets every button back to None. The buttons of a solved
  // question stay clickable, but AnswerQuestion ignores their taps.
  if (IsQuestionSolved()) ShowMarking();
  if (engine::ScrollRect* scroll = questionScroll.get()) {
    // Movement left over from the previous question is stopped first, so it cannot shift the new
    // text after the position is set.
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(1);
  }
  if (ui::HeaderText* header = ui::HeaderText::GetActive()) header->Set(unit->name);
}

engine::Task<> TestScreenPanel::AnswerQuestion(storage::QuestionAnswer answer) {
  // A solved question takes no second answer, so the first one counts for the whole attempt.
  if (!unit || !currentQuestion || IsQuestionSolved()) co_return;
  const auto shown = currentQuestion;
  const uint64_t display = displays_;
  for (const auto& ref : answers) {
    if (QuestionAnswerButton* button = ref.get()) {
      button->SetColor(QuestionAnswerButton::Color::None);
      // All buttons are locked, not just the tapped one, so no second answer can be started by a
      // tap during the wait.
      button->clickable = false;
    }
  }
  if (QuestionAnswerButton* tapped = ButtonOf(answer))
    tapped->SetColor(QuestionAnswerButton::Color::Waiting);

  co_await core::Wait::Seconds(kWaitSeconds);
  // The student moved meanwhile, or left the screen: the answer is dropped,
  // and what is on display now was shown with clickable buttons.
  if (display != displays_ || shown != currentQuestion || !gameObject().ActiveInHierarchy())
    co_return;

  solvedQuestions[shown] = {
      answer, answer == shown->correctAnswer ? QuestionState::Correct : QuestionState::Wrong};
  // ShowMarking reads the entry just recorded, so it has to come after it; it also replaces the
  // Waiting colour of the tapped button.
  ShowMarking();
  for (const auto& ref : answers) {
    if (QuestionAnswerButton* button = ref.get()) button->clickable = true;
  }
  CheckTestEnd();
}

void TestScreenPanel::ShowMarking() {
  auto it = solvedQuestions.find(currentQuestion);
  if (it == solvedQuestions.end()) return;
  const QuestionClickData& data = it->second;
  // If B is right and D was tapped, B turns Correct and D Wrong; if B was tapped, only B is
  // coloured, by the step below.
  if (data.state == QuestionState::Wrong) {
    if (QuestionAnswerButton* right = ButtonOf(currentQuestion->correctAnswer))
      right->SetColor(QuestionAnswerButton::Color::Correct);
  }
  if (QuestionAnswerButton* tapped = ButtonOf(data.clickedAnswer)) {
    tapped->SetColor(data.state == QuestionState::Correct ? QuestionAnswerButton::Color::Correct
                                                          : QuestionAnswerButton::Color::Wrong);
  }
}

void TestScreenPanel::NextQuestion() {
  // Going forward needs an answer to the current question, while PreviousQuestion is always open
  // once a test is set.
  if (!unit || !IsQuestionSolved()) return;
  MoveBy(1);
}

void TestScreenPanel::PreviousQuestion() {
  if (!unit) return;
  MoveBy(-1);
}

void TestScreenPanel::MoveBy(int step) {
  const int count = static_cast<int>(unit->questions.size());
  int next = currentQuestionIndex + step;
  // With 5 questions, a step forward from index 4 gives 5 and wraps to 0. A step back from 0 gives
  // -1 and goes to 4 only when all are answered, since otherwise it would jump over open
  // questions; until then it stays at 0. Even that redraws the question, which drops an answer
  // still waiting.
  if (next >= count) {
    next = 0;
  } else if (next < 0) {
    next = IsTestEnded() ? count - 1 : 0;
  }
  currentQuestionIndex = next;
  DisplayQuestion();
}

bool TestScreenPanel::IsTestEnded() const {
  if (!unit) return false;
  return std::all_of(unit->questions.begin(), unit->questions.end(),
                     [this](const auto& each) { return solvedQuestions.contains(each); });
}

bool TestScreenPanel::IsQuestionSolved() const {
  return currentQuestion != nullptr && solvedQuestions.contains(currentQuestion);
}

int TestScreenPanel::CorrectAnswerCount() const {
  return static_cast<int>(std::count_if(
      solvedQuestions.begin(), solvedQuestions.end(),
      [](const auto& entry) { return entry.second.state == QuestionState::Correct; }));
}

int TestScreenPanel::WrongAnswerCount() const {
  return static_cast<int>(
      std::count_if(solvedQuestions.begin(), solvedQuestions.end(),
                    [](const auto& entry) { return entry.second.state == QuestionState::Wrong; }));
}

void TestScreenPanel::CheckTestEnd() {
  const int count = static_cast<int>(unit->questions.size());
  const int right = CorrectAnswerCount();
  const int wrong = WrongAnswerCount();
  // With 10 questions, 6 right and 3 wrong make 9, so the attempt goes on. This runs only after a
  // new answer is recorded, so paging through a finished test does not bring the box up again.
  if (right + wrong < count) return;
  // Solved means fully answered, not passed: 2 right and 8 wrong out of 10 set it too, whichever
  // way the box is closed.
  database().GetTestUnitData(unit->name)->isSolved = true;

  auto& box = ui::PopupPanel::Create(kEndTitle, Fill(kEndBody, {count, right, wrong}));
  if (fromNotification) {
    box.AddAction(
        "Kaydet",
        [self = engine::ComponentRef<TestScreenPanel>(this), kept = unit] {
          if (TestScreenPanel* panel = self.get()) panel->SaveTest(kept);
        },
        true);
  } else {
    box.AddAction("Tamam", {}, true);
  }
  box.Show();
}

engine::Task<> TestScreenPanel::SaveTest(std::shared_ptr<storage::TestUnit> testUnit) {
  ui::PreloaderPanel::Show(kSavingText);
  storage::DatabaseController& records = database();
  bool appended = false;
  try {
    // Loading comes before the append; if it throws, `appended` is still false and the handler
    // leaves the list alone.
    if (!records.isPersonalTestsLoaded) co_await records.LoadPersonalTests();
    records.personalTests.push_back(testUnit);
    appended = true;
    co_await records.SavePersonalTests(true);
  } catch (const std::exception& error) {
    engine::Log::Warning("the test \"" + testUnit->name + "\" could not be saved: " + error.what());
    // Kept in memory it would reach the store with the next save after all,
    // while the student was told it was not saved.
    if (appended) {
      auto& kept = records.personalTests;
      // Searching from the back removes the newest copy only: in [T, X, T] the last T goes and the
      // first stays. A plain pop_back would rely on nothing having been added during the save. The
      // step with next and base turns the reverse iterator into a forward one on the same element.
      auto last = std::find(kept.rbegin(), kept.rend(), testUnit);
      if (last != kept.rend()) kept.erase(std::next(last).base());
    }
    ShowSaveFailed(testUnit);
    co_return;
  }
  ui::PreloaderPanel::Hide();
  platform::Toaster::ShowOrLog(kSavedText);
}

void TestScreenPanel::ShowSaveFailed(std::shared_ptr<storage::TestUnit> testUnit) {
  auto& box = ui::PopupPanel::Create(kSaveFailedTitle, kSaveFailedBody);
  box.AddAction(
      "Tekrar Dene",
      [self = engine::ComponentRef<TestScreenPanel>(this), testUnit] {
        // A retry runs SaveTest from the start, including the append, which is why a failed save
        // has to take its entry out first.
        if (TestScreenPanel* panel = self.get()) panel->SaveTest(testUnit);
      },
      true);
  box.AddAction("Tamam", {}, true);
  box.Show();
  // SaveTest returns right after this call without reaching its own Hide, so the preloader is
  // closed here.
  ui::PreloaderPanel::Hide();
}

QuestionAnswerButton* TestScreenPanel::ButtonOf(storage::QuestionAnswer answer) const {
  for (const auto& ref : answers) {
    QuestionAnswerButton* button = ref.get();
    // The first button with the letter wins; a layout without one gives null, which the callers
    // treat as nothing to colour.
    if (button != nullptr && button->type == answer) return button;
  }
  return nullptr;
}

void TestScreenPanel::RegisterClass() {
  engine::ClassRegistry::Register<TestScreenPanel>("TestScreenPanel")
      .Base<ui::UIPanel>()
      .Field("question", &TestScreenPanel::question)
      .Field("questionNumber", &TestScreenPanel::questionNumber)
      .Field("answers", &TestScreenPanel::answers)
      .Field("questionScroll", &TestScreenPanel::questionScroll)
      .Method("NextQuestion", &TestScreenPanel::NextQuestion)
      .Method("PreviousQuestion", &TestScreenPanel::PreviousQuestion);
}

}  // namespace tests
