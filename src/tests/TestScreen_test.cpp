// The test screen on its real layout template: answering with the waiting
// colour and the marking, moving between questions, the end of a test with
// its pop-up and solved flag, keeping a notification test among the personal
// tests (and a save that fails), the refusal of a test without questions, and
// where back leads. Taps go through the real event system; time is a manual
// clock.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/TemplateLibrary.h"
#include "engine/TestLoop.h"
#include "engine/Text.h"
#include "engine/ToolkitClasses.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Platform.h"
#include "platform/RecordingToaster.h"
#include "platform/ScratchFolder.h"
#include "platform/StandInScreen.h"
#include "storage/DatabaseController.h"
#include "tests/QuestionAnswerButton.h"
#include "tests/TestScreenCanvas.h"
#include "tests/TestScreenPanel.h"
#include "ui/BackButton.h"
#include "ui/HeaderText.h"
#include "ui/LoadingIcon.h"
#include "ui/PopupPanel.h"
#include "ui/PreloaderPanel.h"
#include "ui/UICanvas.h"
#include "ui/UIController.h"
#include "ui/UIPanel.h"
#include "ui/UIThemedElement.h"

namespace tests {
namespace {

using storage::QuestionAnswer;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Color = QuestionAnswerButton::Color;
using Strings = std::vector<std::string>;

// A settings store whose writes of some keys fail, as a full disk would.
class FailingStore final : public platform::SettingsStore {
 public:
  // Reads go through even for a key listed in `failing`, so a test can still see what the store
  // held before a write that failed.
  std::string GetString(std::string_view key, std::string_view fallback = {}) const override {
    return memory.GetString(key, fallback);
  }
  void SetString(std::string_view key, std::string_view value) override {
    // The throw comes before the write reaches `memory`, so a failing key keeps its earlier value,
    // or stays absent if it had none.
    if (failing.contains(std::string(key))) throw std::runtime_error("disk full");
    memory.SetString(key, value);
  }
  bool HasKey(std::string_view key) const override { return memory.HasKey(key); }
  bool Flush() override { return memory.Flush(); }

  // Public, so that a test can seed or inspect the values directly, past the check in SetString.
  platform::MemorySettingsStore memory;
  // Empty at first, so every write succeeds until a test lists a key. A test may change it midway,
  // as the one for a failed save does before it tries again.
  std::set<std::string> failing;
};

// A unit whose questions have the given right answers; option X of question
// n reads "n-X".
std::shared_ptr<storage::TestUnit> MakeUnit(const std::string& name,
                                            const std::vector<QuestionAnswer>& rightAnswers) {
  auto unit = std::make_shared<storage::TestUnit>();
  unit->name = name;
  // An empty `rightAnswers` skips the loop and gives a unit without questions, which the refusal
  // tests use.
  for (size_t n = 0; n < rightAnswers.size(); ++n) {
    auto question = std::make_shared<storage::Question>();
    // The counter starts at 0 but the text at 1, so question 0 reads "Soru 1: ...". The bare "<"
    // is deliberate input: the label must show it unchanged.
    question->question = "Soru " + std::to_string(n + 1) + ": 3 < 5 midir?";
    for (const char* letter : {"A", "B", "C", "D", "E"})
      question->answers[storage::Question::ParseAnswer(letter)] =
          std::to_string(n + 1) + "-" + letter;
    question->correctAnswer = rightAnswers[n];
    unit->questions.push_back(question);
  }
  return unit;
}

// The root UI container with the screen controller, the overlay layer, the
// record controller and two screens to go back to, on a 1080 x 1920 screen.
class TestScreenTest : public ::testing::Test {
 protected:
  TestScreenTest() {
    engine::RegisterToolkitClasses();
    ui::UICanvas::RegisterClass();
    ui::UIPanel::RegisterClass();
    ui::PopupPanel::RegisterClass();
    ui::PreloaderPanel::RegisterClass();
    ui::LoadingIcon::RegisterClass();
    ui::UIThemedElement::RegisterClass();
    ui::HeaderText::RegisterClass();
    ui::BackButton::RegisterClass();
    TestScreenCanvas::RegisterClass();
    TestScreenPanel::RegisterClass();
    QuestionAnswerButton::RegisterClass();
    // Platform is given pointers to members of this fixture, so they have to stay alive until the
    // destructor calls Uninstall.
    platform::Platform::Install({.settings = &store, .screen = &screen, .toaster = &toaster});
    ui::UIController::templates = &templates;
    loop.engine().ui().SetScreenSize({1080, 1920});

    root = &MakeCanvas("Canvas", 0);
    // Sorting order 10 puts this layer above the root canvas, which has 0.
    MakeCanvas("ImportantCanvas", 10).tag = "ImportantCanvas";
    // Kept inactive, so that it never shows a splash screen these tests lack.
    engine::GameObject& holder = loop.scene().CreateObject("UIController");
    holder.SetActive(false);
    holder.AddComponent<ui::UIController>();
    db = &loop.scene().CreateObject("Database").AddComponent<storage::DatabaseController>();
    mainMenu = &MakeScreen("MainMenuCanvas", ui::UICanvasType::MainMenu);
    // Gives every test an active screen to start from, so that opening a test has something to
    // replace and back has somewhere to lead.
    mainMenu->Show();
    loop.Step();
  }
  ~TestScreenTest() override {
    // The destructor body runs before any member is destroyed, so the static pointers are reset
    // while `templates` and `store` still exist. Otherwise the next test would start with pointers
    // to dead objects.
    ui::UIController::templates = nullptr;
    platform::Platform::Uninstall();
  }

  engine::GameObject& MakeCanvas(const std::string& name, int order) {
    engine::GameObject& canvas = loop.scene().CreateObject(name);
    // Anchors from 0,0 to 1,1 stretch the canvas over its whole parent area.
    canvas.rect.anchorMin = {0, 0};
    canvas.rect.anchorMax = {1, 1};
    canvas.AddComponent<engine::Canvas>().sortingOrder = order;
    canvas.AddComponent<engine::CanvasScaler>();
    return canvas;
  }
  // A plain screen registered under `name`.
  ui::UICanvas& MakeScreen(const std::string& name, ui::UICanvasType type) {
    engine::GameObject& object = root->CreateChild(name);
    // Switched off before the component is added, so the screen starts hidden and appears only
    // through Show.
    object.SetActive(false);
    auto& made = object.AddComponent<ui::UICanvas>();
    made.type = type;
    ui::UICanvas::Register(name, made);
    return made;
  }

  // The fixture builds no object for this screen; its layout is one of the templates that
  // CopyTemplates provides.
  TestScreenCanvas& Screen() { return ui::UICanvas::Find<TestScreenCanvas>(); }
  TestScreenPanel& Panel() { return *Screen().testScreenPanel.get(); }
  void Open(std::shared_ptr<storage::TestUnit> unit, bool fromNotification = false) {
    Screen().Show(std::move(unit), fromNotification);
    // One frame passes so that the new screen is laid out; Tap aims at the last layout and would
    // miss without it.
    loop.Step();
  }
  std::string ActiveScreen() {
    // An active canvas whose object is hidden counts as no screen, so the result is then the empty
    // string, just as when there is no active canvas.
    ui::UICanvas* active = ui::UICanvas::activeCanvas();
    return active != nullptr && active->gameObject().ActiveInHierarchy()
               ? active->gameObject().name()
               : "";
  }

  // A finger down and up on the middle of `object` as last laid out.
  void Tap(const engine::GameObject& object) {
    // A failing ASSERT in a helper leaves only the helper: the test is marked as failed but
    // carries on with its next line.
    ASSERT_TRUE(loop.Tap(object)) << object.Path() << " is not on screen";
  }
  QuestionAnswerButton& Button(QuestionAnswer letter) {
    // Searches by letter instead of by position, so it works whatever order the layout lists the
    // buttons in. References that are not set are skipped.
    for (const auto& ref : Panel().answers) {
      if (ref && ref->type == letter) return *ref.get();
    }
    throw std::logic_error("no answer button");
  }
  void TapAnswer(QuestionAnswer letter) { Tap(Button(letter).gameObject()); }
  // These paths name objects in the layout template; renaming one there means changing it here
  // too.
  void Next() { Tap(*Screen().gameObject().Find("Panel/Navigation/Next")); }
  void Previous() { Tap(*Screen().gameObject().Find("Panel/Navigation/Previous")); }
  // Taps `letter` and lets its wait run out.
  void Answer(QuestionAnswer letter) {
    TapAnswer(letter);
    // 21 steps of 0.05 s, just past the panel's wait of 1 second (kWaitSeconds).
    RunFor(1.05);
  }
  // Answers every question of the open test: right ones where `right` holds.
  void AnswerAll(const std::vector<bool>& right) {
    for (size_t n = 0; n < right.size(); ++n) {
      // Next only moves on from an answered question, so it comes after each answer and not before
      // the first one.
      if (n > 0) Next();
      const QuestionAnswer correct = Panel().currentQuestion->correctAnswer;
      // A wrong answer is the letter after the right one. With A to E counting from 0, a right
      // answer of E gives (4 + 1) % 5 = 0, which is A.
      Answer(right[n] ? correct : static_cast<QuestionAnswer>((static_cast<int>(correct) + 1) % 5));
    }
  }

  void RunFor(double seconds, double step = 0.05) {
    // The small tolerance absorbs rounding in the summed steps. Without it, a sum that lands just
    // short of `seconds` would add a whole extra step, and 0.9 s could become 0.95 s.
    for (double t = 0; t < seconds - 1e-9; t += step)
      loop.Step(step);
  }
  void RunUntilDone(const std::function<bool()>& done) { ASSERT_TRUE(loop.RunUntilWorkDone(done)); }

  // Colours come in the order of the panel's `answers`, which the tests expect to be A to E.
  std::vector<Color> Colors() {
    std::vector<Color> colors;
    for (const auto& ref : Panel().answers)
      colors.push_back(ref->color());
    return colors;
  }
  std::vector<bool> Clickable() {
    std::vector<bool> clickable;
    for (const auto& ref : Panel().answers)
      clickable.push_back(ref->clickable);
    return clickable;
  }
  std::string Counter() { return Panel().questionNumber->text; }

  // The message boxes that are open, oldest first.
  std::vector<ui::PopupPanel*> Boxes() {
    std::vector<ui::PopupPanel*> open;
    // The search includes inactive objects, so a box counts even while it is hidden; the IsAlive
    // check leaves out those already destroyed.
    for (auto* box :
         loop.scene().FindObjectsOfType<ui::PopupPanel>(engine::Search::IncludeInactive))
      if (box->IsAlive()) open.push_back(box);
    return open;
  }
  size_t Overlays() {
    size_t count = 0;
    for (auto* overlay :
         loop.scene().FindObjectsOfType<ui::PreloaderPanel>(engine::Search::IncludeInactive))
      count += overlay->IsAlive() ? 1 : 0;
    return count;
  }
  static Strings Labels(const ui::PopupPanel& box) {
    Strings labels;
    for (const auto& child : box.panelButtonsGroup.get()->children()) {
      auto* label = child->GetComponentInChildren<engine::Text>(engine::Search::IncludeInactive);
      // Only living children that carry a label count, the same condition Press uses, so every
      // label listed here can also be pressed.
      if (child->IsAlive() && label != nullptr) labels.push_back(label->text);
    }
    return labels;
  }
  void Press(ui::PopupPanel& box, const std::string& label) {
    for (const auto& child : box.panelButtonsGroup.get()->children()) {
      auto* text = child->GetComponentInChildren<engine::Text>(engine::Search::IncludeInactive);
      if (child->IsAlive() && text != nullptr && text->text == label) {
        Tap(*child);
        // Leaves at once because the tap may close the box and change the list of children this
        // loop is walking through.
        return;
      }
    }
    FAIL() << "no button " << label;
  }
  // The only open box.
  ui::PopupPanel& Box() {
    auto open = Boxes();
    // Throws instead of using ASSERT, which needs a function that returns void. The exception
    // fails the test and reports how many boxes were open.
    if (open.size() != 1) throw std::logic_error(std::to_string(open.size()) + " boxes open");
    return *open.front();
  }

  // The layout templates this screen uses, copied alone, so that what other
  // screens' templates exist does not change where back leads.
  static std::filesystem::path CopyTemplates(const std::filesystem::path& folder) {
    const std::filesystem::path from = std::filesystem::path(PUSULAM_SOURCE_ASSETS) / "uiElements";
    // copy_file does not create missing folders, so the target folder has to exist first.
    std::filesystem::create_directories(folder / "uiElements");
    for (const char* name : {"TestScreenCanvas", "PopupPanel", "PopupButton", "PreloaderPanel"}) {
      const std::string file = std::string(name) + ".json";
      // Throws when a template is missing from the source assets, so the fixture fails while it is
      // being built and not later with a puzzling layout error.
      std::filesystem::copy_file(from / file, folder / "uiElements" / file);
    }
    // Returns the parent of "uiElements", which is what the TemplateLibrary member is constructed
    // from.
    return folder;
  }

  // Members are destroyed in reverse order of declaration. `loop`, which holds the scene,
  // therefore goes before the store, screen, toaster and templates that its objects may use; keep
  // it below them.
  FailingStore store;
  platform::StandInScreen screen;
  platform::RecordingToaster toaster;
  platform::ScratchFolder assets;
  // Needs `assets` declared above it, because its path is read here. CopyTemplates is static and
  // touches no member, so it can run while the fixture is only partly built.
  engine::TemplateLibrary templates{CopyTemplates(assets.path())};
  engine::TestLoop loop;
  // These three point to objects in the scene of `loop` and own nothing. The constructor sets
  // them.
  engine::GameObject* root = nullptr;
  storage::DatabaseController* db = nullptr;
  ui::UICanvas* mainMenu = nullptr;
};

constexpr auto A = QuestionAnswer::A;
constexpr auto B = QuestionAnswer::B;
constexpr auto C = QuestionAnswer::C;
constexpr auto D = QuestionAnswer::D;
constexpr auto E = QuestionAnswer::E;

TEST_F(TestScreenTest, OpeningShowsTheFirstQuestionWithItsOptionsAndTheUnitName) {
  Open(MakeUnit("Türkçe Deneme 4", {B, C, A}));
  EXPECT_EQ(ActiveScreen(), "TestScreenCanvas");
  // Opening the test must also switch off the screen that was showing before.
  EXPECT_FALSE(mainMenu->gameObject().ActiveSelf());
  EXPECT_EQ(Panel().currentQuestionIndex, 0);
  EXPECT_EQ(Panel().question->text, "Soru 1: 3 < 5 midir?");
  EXPECT_EQ(Counter(), "1/3");
  EXPECT_EQ(ui::HeaderText::GetActive()->element().text, "Türkçe Deneme 4");
  Strings options;
  for (const auto& ref : Panel().answers)
    options.push_back(ref->answer->text);
  EXPECT_THAT(options, ElementsAre("1-A", "1-B", "1-C", "1-D", "1-E"));
  EXPECT_THAT(Colors(),
              ElementsAre(Color::None, Color::None, Color::None, Color::None, Color::None));
  EXPECT_THAT(Clickable(), ElementsAre(true, true, true, true, true));
}

TEST_F(TestScreenTest, RightWrongRightEndsWithTheScoreAndTheSolvedFlag) {
  Open(MakeUnit("Matematik 1", {A, B, C}));
  Answer(A);
  Next();
  // The right answer is B, so this is the one wrong answer behind the score of 2 right and 1
  // wrong.
  Answer(D);
  Next();
  // With two of three questions answered the test is still running: no pop-up yet, and the solved
  // flag is unset.
  EXPECT_THAT(Boxes(), IsEmpty());
  EXPECT_FALSE(db->GetTestUnitData("Matematik 1")->isSolved);

  Answer(C);
  EXPECT_TRUE(Panel().IsTestEnded());
  EXPECT_EQ(Panel().CorrectAnswerCount(), 2);
  EXPECT_EQ(Panel().WrongAnswerCount(), 1);
  EXPECT_TRUE(db->GetTestUnitData("Matematik 1")->isSolved);
  ui::PopupPanel& box = Box();
  // The box does not show the panel's title as it is: "Test Bitti" is expected in capitals, in
  // angle brackets and with "=" for the space.
  EXPECT_EQ(box.title->text, "<TEST=BITTI>");
  EXPECT_EQ(box.body->text, "3 sorudan: 2 doğru, 1 yanlış çıkardın.");
  EXPECT_THAT(Labels(box), ElementsAre("Tamam"));

  Press(box, "Tamam");
  EXPECT_THAT(Boxes(), IsEmpty());
  // The test was not opened from a notification, so finishing it must not add it to the personal
  // tests.
  EXPECT_THAT(db->personalTests, IsEmpty());
  EXPECT_EQ(ActiveScreen(), "TestScreenCanvas");
}

TEST_F(TestScreenTest, AnswerWaitsOneSecondInTheWaitingColourThenIsMarked) {
  struct Case {
    const char* name;
    QuestionAnswer tapped;
    std::vector<Color> marked;
  };
  const Case cases[] = {
      {"right", C, {Color::None, Color::None, Color::Correct, Color::None, Color::None}},
      {"wrong", E, {Color::None, Color::None, Color::Correct, Color::None, Color::Wrong}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second question keeps the test from ending after one answer, so no pop-up lies over the
    // buttons when they are tapped again.
    Open(MakeUnit("Fizik", {C, A}));
    TapAnswer(c.tapped);
    std::vector<Color> waiting(5, Color::None);
    // The letter serves as an index: C marks place 2 and E place 4 of the five.
    waiting[static_cast<size_t>(c.tapped)] = Color::Waiting;
    EXPECT_EQ(Colors(), waiting);
    EXPECT_THAT(Clickable(), ElementsAre(false, false, false, false, false));
    // Checks the fill that is actually drawn, since color() alone would pass even if the button
    // never repainted.
    EXPECT_EQ(Button(c.tapped).gameObject().Find("Fill")->GetComponent<engine::Image>()->color,
              Button(c.tapped).waitingColor);
    // 18 steps of 0.05 s end before the 1 second is over, so nothing may be marked yet.
    RunFor(0.9);
    EXPECT_FALSE(Panel().IsQuestionSolved());
    EXPECT_EQ(Colors(), waiting);

    RunFor(0.15);  // 1.05 s after the tap
    EXPECT_TRUE(Panel().IsQuestionSolved());
    EXPECT_EQ(Colors(), c.marked);
    // Buttons accept taps again after the marking, so it is AnswerQuestion that has to ignore an
    // answered question, not the buttons.
    EXPECT_THAT(Clickable(), ElementsAre(true, true, true, true, true));
    // C is the right answer in both cases, so it is painted as correct even when E was tapped.
    EXPECT_EQ(Button(C).gameObject().Find("Fill")->GetComponent<engine::Image>()->color,
              Button(C).correctColor);

    // Answered: further taps change nothing.
    Answer(B);
    EXPECT_EQ(Colors(), c.marked);
    EXPECT_EQ(Panel().solvedQuestions.at(Panel().currentQuestion).clickedAnswer, c.tapped);
  }
}

TEST_F(TestScreenTest, WrongAnswerIsStillMarkedWhenComingBack) {
  Open(MakeUnit("Tarih", {A, B, C}));
  Answer(D);
  Next();
  Answer(B);
  Previous();
  EXPECT_EQ(Counter(), "1/3");
  EXPECT_THAT(Colors(),
              ElementsAre(Color::Correct, Color::None, Color::None, Color::Wrong, Color::None));
  EXPECT_EQ(Button(D).gameObject().Find("Fill")->GetComponent<engine::Image>()->color,
            Button(D).wrongColor);
  // The text colour changes along with the fill: a marked button uses its marked colour, an
  // unmarked one like B the normal colour.
  EXPECT_EQ(Button(D).answer->color, Button(D).markedTextColor);
  EXPECT_EQ(Button(B).answer->color, Button(B).textColor);
  Next();
  EXPECT_THAT(Colors(),
              ElementsAre(Color::None, Color::Correct, Color::None, Color::None, Color::None));
  Next();  // the third is unanswered: all white
  EXPECT_THAT(Colors(),
              ElementsAre(Color::None, Color::None, Color::None, Color::None, Color::None));
}

TEST_F(TestScreenTest, MovingFollowsTheWrapRules) {
  Open(MakeUnit("Coğrafya", {A, A, A}));
  struct Step {
    const char* what;
    std::function<void()> act;
    int index;
  };
  // The steps share one attempt and build on each other, so their order matters. `index` is the
  // position expected after the step.
  const Step steps[] = {
      {"next on an unanswered question does nothing", [&] { Next(); }, 0},
      {"previous from the first stays while some are unanswered", [&] { Previous(); }, 0},
      {"next once answered",
       [&] {
         Answer(A);
         Next();
       },
       1},
      {"previous always moves", [&] { Previous(); }, 0},
      {"next from an answered question", [&] { Next(); }, 1},
      {"next on the unanswered second does nothing", [&] { Next(); }, 1},
      {"on to the third",
       [&] {
         // A wrong answer, as the unit's right answers are all A: moving on needs an answer, not a
         // right one.
         Answer(B);
         Next();
       },
       2},
      {"back to the first, which stays while the third is open",
       [&] {
         // From index 2 the moves lead to 1 and then 0. The third one stays at 0 because the last
         // question is still open.
         Previous();
         Previous();
         Previous();
       },
       0},
      {"next from the last goes to the first",
       [&] {
         Next();
         Next();
         Answer(C);
         // The third answer ends the test, so its pop-up has to be closed before Next can be
         // tapped again.
         Press(Box(), "Tamam");
         Next();
       },
       0},
      {"previous from the first goes to the last once all are answered", [&] { Previous(); }, 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(Panel().currentQuestionIndex, step.index);
    EXPECT_EQ(Counter(), std::to_string(step.index + 1) + "/3");
    EXPECT_EQ(Panel().question->text, "Soru " + std::to_string(step.index + 1) + ": 3 < 5 midir?");
  }
}

TEST_F(TestScreenTest, TapDuringTheWaitIsIgnored) {
  Open(MakeUnit("Biyoloji", {B}));
  TapAnswer(A);
  RunFor(0.4);
  TapAnswer(B);
  EXPECT_THAT(Colors(),
              ElementsAre(Color::Waiting, Color::None, Color::None, Color::None, Color::None));
  // Together with the 0.4 s above this makes 1.9 s. Had the second tap started its own wait, that
  // would have ended at 1.4 s and shown up in the answers.
  RunFor(1.5);
  ASSERT_EQ(Panel().solvedQuestions.size(), 1u);
  EXPECT_EQ(Panel().solvedQuestions.begin()->second.clickedAnswer, A);
  EXPECT_EQ(Panel().WrongAnswerCount(), 1);
  EXPECT_EQ(Box().body->text, "1 sorudan: 0 doğru, 1 yanlış çıkardın.");
}

TEST_F(TestScreenTest, MovingDuringTheWaitDropsTheAnswer) {
  struct Case {
    const char* name;
    std::function<void()> move;
    int index;  // where the student is when the wait ends
  };
  // In the second case the student is back at index 1 when the wait ends, so comparing the
  // question or its index would notice nothing. Only the count in `displays_` tells that the
  // student moved.
  const Case cases[] = {
      {"to another question", [&] { Previous(); }, 0},
      {"away and back", [&] { Previous(), Next(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(MakeUnit("Kimya", {A, B}));
    // The first question must be answered, or Next could not leave it and the moves in the cases
    // would go nowhere.
    Answer(A);
    Next();
    TapAnswer(B);
    c.move();
    RunFor(1.2);
    EXPECT_EQ(Panel().currentQuestionIndex, c.index);
    // The one entry is the answer to the first question; the one given before the move must not be
    // there.
    EXPECT_EQ(Panel().solvedQuestions.size(), 1u);
    EXPECT_FALSE(Panel().IsTestEnded());
    EXPECT_THAT(Clickable(), ElementsAre(true, true, true, true, true));
    EXPECT_THAT(Boxes(), IsEmpty());
    // Returns to the second question when the move ended on the first, so that the checks below
    // look at the same question in both cases.
    if (c.index == 0) Next();
    EXPECT_THAT(Colors(),
                ElementsAre(Color::None, Color::None, Color::None, Color::None, Color::None));
    Answer(B);  // the question still takes an answer
    EXPECT_TRUE(Panel().IsTestEnded());
    Press(Box(), "Tamam");
  }
}

TEST_F(TestScreenTest, ReopeningStartsAFreshAttemptAndEndsWithThePopupAgain) {
  // The same unit is opened each time. Answers are keyed by the question objects, so any that Show
  // failed to clear would turn up again in the new attempt.
  auto unit = MakeUnit("Felsefe", {A, B});
  Open(unit);
  AnswerAll({true, true});
  Press(Box(), "Tamam");

  Open(unit);
  EXPECT_THAT(Panel().solvedQuestions, IsEmpty());
  EXPECT_EQ(Counter(), "1/2");
  EXPECT_THAT(Colors(),
              ElementsAre(Color::None, Color::None, Color::None, Color::None, Color::None));
  // An answer still waiting when the test is opened again does not count in
  // the new attempt.
  TapAnswer(A);
  // Question and index are the same before and after this call, so the pending answer can only be
  // dropped because a new attempt has begun.
  Open(unit);
  RunFor(1.2);
  EXPECT_THAT(Panel().solvedQuestions, IsEmpty());

  // The first question is answered with B instead of A and the second rightly, which gives 1 right
  // and 1 wrong.
  AnswerAll({false, true});
  EXPECT_EQ(Box().body->text, "2 sorudan: 1 doğru, 1 yanlış çıkardın.");
}

TEST_F(TestScreenTest, AnswerCompletingAfterTheScreenWasLeftIsDropped) {
  Open(MakeUnit("Edebiyat", {A}));
  TapAnswer(A);
  mainMenu->Show();
  RunFor(1.2);
  EXPECT_THAT(Panel().solvedQuestions, IsEmpty());
  EXPECT_THAT(Boxes(), IsEmpty());
  // The test has a single question, so an answer that still counted would have ended it and set
  // this flag.
  EXPECT_FALSE(db->GetTestUnitData("Edebiyat")->isSolved);
}

TEST_F(TestScreenTest, EndButtonDependsOnWhereTheTestCameFrom) {
  struct Case {
    bool fromNotification;
    const char* button;
  };
  for (const Case& c : {Case{false, "Tamam"}, Case{true, "Kaydet"}}) {
    SCOPED_TRACE(c.button);
    Open(MakeUnit("Din Kültürü", {E}), c.fromNotification);
    AnswerAll({true});
    EXPECT_THAT(Labels(Box()), ElementsAre(c.button));
    Press(Box(), c.button);
    // After "Tamam" there is no overlay and this holds at once; after "Kaydet" it waits until the
    // save is over.
    RunUntilDone([&] { return Overlays() == 0; });
    EXPECT_THAT(Boxes(), IsEmpty());
  }
  EXPECT_EQ(db->personalTests.size(), 1u);  // only "Kaydet" keeps it
}

TEST_F(TestScreenTest, SavingANotificationTestTwiceKeepsItTwice) {
  // One test kept earlier is in the store and not loaded yet.
  db->personalTests = {MakeUnit("Önceki", {A})};
  store.memory.values["personal_tests"] =
      storage::DatabaseController::SerializeSync(db->personalTests);
  // From here on the earlier test exists only in the store. SaveTest has to load it first, or its
  // save would overwrite it.
  db->personalTests.clear();
  ASSERT_FALSE(db->isPersonalTestsLoaded);

  auto unit = MakeUnit("Bildirim Testi", {C, D});
  // The first round saves with the personal tests not yet loaded, the second with them already in
  // memory.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    Open(unit, true);
    AnswerAll({true, false});
    Press(Box(), "Kaydet");
    // The overlay must be up right after the tap, before the save has finished.
    ASSERT_EQ(Overlays(), 1u);
    auto* overlay = loop.scene().FindObjectOfType<ui::PreloaderPanel>();
    EXPECT_EQ(overlay->body->text, "Test kaydediliyor...");
    EXPECT_THAT(toaster.shown, IsEmpty());
    RunUntilDone([&] { return !toaster.shown.empty(); });
    loop.Step();
    EXPECT_EQ(Overlays(), 0u);
    EXPECT_THAT(toaster.shown, ElementsAre("Test kaydedildi."));
    // The wait above ends as soon as a notice is present, so an old one left here would end the
    // second round's wait too early.
    toaster.shown.clear();
    // The earlier test plus one for each round: 2 after the first, 3 after the second.
    EXPECT_EQ(db->personalTests.size(), static_cast<size_t>(round + 1));
  }

  // What the store holds now: the earlier test and the two saves.
  db->personalTests.clear();
  auto reload = db->LoadPersonalTests();
  RunUntilDone([&] { return reload.IsDone(); });
  reload.Result();
  Strings names;
  for (const auto& kept : db->personalTests)
    names.push_back(kept->name);
  // Saving the same unit again adds another entry; duplicates are not merged.
  EXPECT_THAT(names, ElementsAre("Önceki", "Bildirim Testi", "Bildirim Testi"));
  EXPECT_EQ(db->personalTests[2]->questions.size(), 2u);
}

TEST_F(TestScreenTest, FailedSaveHidesTheOverlayAndOffersToTryAgain) {
  store.failing = {"personal_tests"};
  Open(MakeUnit("Bildirim Testi", {A}), true);
  AnswerAll({true});
  Press(Box(), "Kaydet");
  ASSERT_EQ(Overlays(), 1u);
  RunUntilDone([&] { return Boxes().size() == 1; });
  loop.Step();
  EXPECT_EQ(Overlays(), 0u);
  ui::PopupPanel& box = Box();
  EXPECT_EQ(box.title->text, "<HATA>");
  EXPECT_EQ(box.body->text, TestScreenPanel::kSaveFailedBody);
  EXPECT_THAT(Labels(box), ElementsAre("Tekrar Dene", "Tamam"));
  EXPECT_THAT(toaster.shown, IsEmpty());
  // The test that could not be stored must not stay in the list in memory, or a later save would
  // write it after all.
  EXPECT_THAT(db->personalTests, IsEmpty());
  EXPECT_FALSE(store.memory.HasKey("personal_tests"));

  store.failing.clear();
  Press(box, "Tekrar Dene");
  RunUntilDone([&] { return !toaster.shown.empty(); });
  loop.Step();
  EXPECT_EQ(Overlays(), 0u);
  EXPECT_THAT(Boxes(), IsEmpty());
  // Exactly one entry after the retry shows that the failed try left nothing behind to be counted
  // twice.
  EXPECT_EQ(db->personalTests.size(), 1u);
  EXPECT_TRUE(store.memory.HasKey("personal_tests"));
}

TEST_F(TestScreenTest, TestWithoutQuestionsIsNotOpened) {
  struct Case {
    const char* name;
    std::shared_ptr<storage::TestUnit> unit;
    bool fromNotification;
  };
  const Case cases[] = {
      {"no questions", MakeUnit("Boş", {}), false},
      {"no questions, from a notification", MakeUnit("Boş", {}), true},
      {"no test at all", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The panel's own Show throws for a unit without questions, yet opening the screen must return
    // normally and leave a notice box over the main menu.
    Open(c.unit, c.fromNotification);
    EXPECT_EQ(ActiveScreen(), "MainMenuCanvas");
    ui::PopupPanel& box = Box();
    EXPECT_EQ(box.title->text, "<BILGI>");
    EXPECT_EQ(box.body->text, "Bu testte soru bulunmuyor.");
    EXPECT_THAT(Labels(box), ElementsAre("Tamam"));
    Press(box, "Tamam");
    EXPECT_THAT(Boxes(), IsEmpty());
    EXPECT_EQ(ActiveScreen(), "MainMenuCanvas");
  }
}

TEST_F(TestScreenTest, EmptyNotificationTestAtStartUpLeadsToTheMainMenu) {
  // Starts from no active screen at all, so the main menu at the end can only come from closing
  // the notice.
  mainMenu->Hide();
  loop.Step();
  ASSERT_EQ(ActiveScreen(), "");
  Open(MakeUnit("Boş", {}), true);
  Press(Box(), "Tamam");
  EXPECT_EQ(ActiveScreen(), "MainMenuCanvas");
}

TEST_F(TestScreenTest, BackLeadsToWhereTheTestCameFrom) {
  struct Case {
    const char* name;
    bool fromNotification;
    const char* screen;
  };
  const Case cases[] = {
      {"from the catalogue", false, "TestsCanvas"},
      {"from a notification", true, "MainMenuCanvas"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made in both cases, so in the second the catalogue is there too and back must still choose
    // the main menu: the choice follows `fromNotification`.
    engine::GameObject* catalogue =
        &MakeScreen("TestsCanvas", ui::UICanvasType::Tests).gameObject();
    Open(MakeUnit("Geometri", {A}), c.fromNotification);
    Tap(*Screen().gameObject().Find("Header/BackButton"));
    EXPECT_EQ(ActiveScreen(), c.screen);
    // The back key does the same.
    Open(MakeUnit("Geometri", {A}), c.fromNotification);
    loop.engine().ui().events().BackKey();
    // BackKey is sent straight to the event system without a Tap, so a frame is run before the
    // result is checked.
    loop.Step();
    EXPECT_EQ(ActiveScreen(), c.screen);
    // The next case creates and registers its own screen under the same name.
    catalogue->Destroy();
    loop.Step();
  }
}

TEST_F(TestScreenTest, LongQuestionScrollsAndEachQuestionStartsAtTheTop) {
  auto unit = MakeUnit("YDS Okuma", {A, B});
  std::string paragraph;
  for (int i = 0; i < 40; ++i)
    paragraph += "Göbeklitepe is one of the most important archaeological sites ever found. ";
  for (const auto& each : unit->questions)
    each->question = paragraph;
  Open(unit);
  loop.Step();
  engine::ScrollRect& scroll = *Panel().questionScroll.get();
  const auto view = loop.engine().ui().ScreenRect(*scroll.viewport.get());
  const auto text = loop.engine().ui().ScreenRect(Panel().question->gameObject());
  // ScreenRect may come back empty; stopping here keeps the lines below from reading a missing
  // rectangle.
  ASSERT_TRUE(view && text);
  EXPECT_GT(text->height, view->height);  // it wraps into more than fits
  // Text must grow only downwards: a line wider than the view could not be reached by vertical
  // scrolling.
  EXPECT_LE(text->width, view->width);

  // 0 is the bottom and 1 the top. Starting from the bottom means the 1 expected below can only
  // come from moving to the next question.
  scroll.SetVerticalNormalizedPosition(0);
  loop.Step();
  Answer(A);
  Next();
  loop.Step();
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);
  // Scrolls away again, so that Previous is tested as well, this time on a question that is
  // already answered.
  scroll.SetVerticalNormalizedPosition(0.5f);
  loop.Step();
  Previous();
  loop.Step();
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);
}

}  // namespace
}  // namespace tests
