#pragma once
// TestScreenPanel: the panel of the test screen on which one attempt at a test
// runs: one question at a time with its five answer buttons, each answer shown
// in the waiting colour for 1 second and then marked, free movement between
// the questions, and at the end the score pop-up, whose "Kaydet" keeps a test
// that came from a notification among the personal tests.
//
// An attempt lasts from Show until the screen is left or another test is
// shown; its answers (`solvedQuestions`) are never stored. The lasting effects
// are the unit name's solved flag (DatabaseController::GetTestUnitData) and,
// for a saved notification test, the personal test record.
//
// An answer waits on the panel's own coroutine, so it ends with the panel. It
// is dropped when the student moves during the wait (to another question, or
// even away and back), when another attempt starts, or when the screen was
// left meanwhile: only an answer to the question still on display counts.
// A failed save hides the progress overlay and says so in a message box
// whose "Tekrar Dene" tries again; the test is then not among the personal
// tests in memory either.
//
// Layout fields: `question` and `questionNumber` (labels), `answers` (the five
// buttons), `questionScroll` (the scroll area of a long question, optional;
// each question starts at its top). Belongs to the UI tree; main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentRef.h"
#include "engine/ScrollRect.h"
#include "engine/Task.h"
#include "engine/Text.h"
#include "storage/TestUnit.h"
#include "tests/QuestionAnswerButton.h"
#include "tests/QuestionClickData.h"
#include "ui/UIPanel.h"

namespace tests {

class TestScreenCanvas;

class TestScreenPanel : public ui::UIPanelOf<TestScreenCanvas> {
 public:
  std::shared_ptr<storage::TestUnit> unit;
  std::shared_ptr<storage::Question> currentQuestion;
  int currentQuestionIndex = 0;
  // The answers of this attempt, keyed by the question object itself.
  std::map<std::shared_ptr<storage::Question>, QuestionClickData> solvedQuestions;
  bool fromNotification = false;
  engine::ComponentRef<engine::Text> question;
  engine::ComponentRef<engine::Text> questionNumber;
  std::vector<engine::ComponentRef<QuestionAnswerButton>> answers;
  engine::ComponentRef<engine::ScrollRect> questionScroll;

  static constexpr const char* kEndTitle = "Test Bitti";
  static constexpr const char* kEndBody = "{0} sorudan: {1} doğru, {2} yanlış çıkardın.";
  static constexpr const char* kSavingText = "Test kaydediliyor...";
  static constexpr const char* kSavedText = "Test kaydedildi.";
  static constexpr const char* kSaveFailedTitle = "Hata";
  static constexpr const char* kSaveFailedBody = "Test kaydedilemedi. Lütfen yeniden deneyin.";
  static constexpr double kWaitSeconds = 1;

  // Shows the panel and starts a new attempt on `testUnit` at its first
  // question. Throws std::invalid_argument for a unit without questions.
  void Show(std::shared_ptr<storage::TestUnit> testUnit, bool fromNotification);
  using UIPanel::Show;

  // A tap on the button of `answer`: the waiting colour, 1 second, then the
  // marking and the end check. Nothing when the question is answered already.
  engine::Task<> AnswerQuestion(storage::QuestionAnswer answer);
  // Moves to the next question once the current one is answered; from the
  // last to the first.
  void NextQuestion();
  // Moves to the previous question; from the first to the last once every
  // question is answered, else it stays on the first.
  void PreviousQuestion();

  bool IsTestEnded() const;
  bool IsQuestionSolved() const;
  int CorrectAnswerCount() const;
  int WrongAnswerCount() const;

  // The "Kaydet" of the end pop-up: appends `testUnit` to the personal tests
  // (loading them first when they are not loaded) and saves them, under the
  // progress overlay; then the notice "Test kaydedildi.".
  engine::Task<> SaveTest(std::shared_ptr<storage::TestUnit> testUnit);

  static void RegisterClass();

 private:
  void DisplayQuestion();
  void ShowMarking();
  void CheckTestEnd();
  void MoveBy(int step);
  QuestionAnswerButton* ButtonOf(storage::QuestionAnswer answer) const;
  void ShowSaveFailed(std::shared_ptr<storage::TestUnit> testUnit);

  // Counts the displays, so that an answer can tell whether the student
  // moved while it waited.
  uint64_t displays_ = 0;
};

}  // namespace tests
