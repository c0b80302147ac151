/*
 * Drives ScriptRunner frame by frame against a fake host and checks what reached that host in
 * which step. Run parses a script with the real ScriptParser and builds a runner on the shared
 * host; a test then calls Step, empties the host's record with Take and compares. Time is a plain
 * field of the host, so holds and waits are tested without sleeping. What the fake app shows, and
 * how its calls fail, is set through public fields, which the runner reads only while stepping.
 */
#include "engine/ScriptRunner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/ScriptParser.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records every call as a line of text; its clock moves only when told.
class FakeHost : public ScriptHost {
 public:
  // Looks the target up anew on each call, so a test can move or remove it between steps. The
  // reason is filled only on a miss, and it appears in the failure message after "not found".
  std::optional<Vector2> FindTapPoint(std::string_view target, std::string& why) override {
    auto found = targets.find(std::string(target));
    if (found != targets.end()) return found->second;
    why = "no label or object";
    return std::nullopt;
  }
  void PointerDown(Vector2 p) override { Note("down " + Point(p)); }
  void PointerMove(Vector2 p) override { Note("move " + Point(p)); }
  void PointerUp(Vector2 p) override { Note("up " + Point(p)); }
  void Scroll(Vector2 p, float steps) override {
    char amount[16];
    // Two fixed decimals turn the amounts into stable text, such as "-0.50". The runner sends at
    // most one wheel step at a time, so the buffer is large enough.
    std::snprintf(amount, sizeof amount, "%.2f", steps);
    Note("scroll " + Point(p) + " " + amount);
  }
  void BackKey() override { Note("back"); }
  void TypeText(std::string_view text) override { Note("type " + std::string(text)); }
  bool Call(std::string_view className, std::string_view method, const MessageArgument& argument,
            std::string& error) override {
    Note("call " + std::string(className) + " " + std::string(method));
    // Kept apart from the text record, which names only the class and method, so that a test can
    // compare the argument's type and value.
    arguments.push_back(argument);
    error = callError;
    // An empty callError means success; any other text makes the call fail with that reason.
    // Screenshot works the same way with its own field.
    return callError.empty();
  }
  bool Screenshot(const std::string& path, std::string& error) override {
    Note("screenshot " + path);
    error = screenshotError;
    return screenshotError.empty();
  }
  std::vector<std::string> ScreenNames() override { return screens; }
  std::vector<std::string> ActiveTexts() override { return texts; }
  std::optional<bool> ToggleState(std::string_view target, std::string& why) override {
    auto found = toggles.find(std::string(target));
    if (found != toggles.end()) return found->second;
    why = "no such row";
    return std::nullopt;
  }
  double Now() override { return now; }

  // Hands over the record and leaves it empty, so a check after a step sees only the calls made
  // since the previous Take. The arguments are not cleared.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

  std::map<std::string, Vector2> targets;
  std::vector<std::string> screens;
  std::vector<std::string> texts;
  std::map<std::string, bool> toggles;
  std::string callError;
  std::string screenshotError;
  double now = 0;
  std::vector<std::string> calls;
  std::vector<MessageArgument> arguments;

 private:
  static std::string Point(Vector2 p) {
    // Drops any fraction, which is enough for the whole coordinates used in these tests.
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  }
  void Note(std::string call) { calls.push_back(std::move(call)); }
};

class ScriptRunnerTest : public ::testing::Test {
 protected:
  // Replaces the previous runner, so a reference from an earlier Run must not be used afterwards.
  // The host is kept, along with its clock, fields and record. Nothing is started here: the first
  // command runs in the first Step.
  ScriptRunner& Run(const std::string& script) {
    runner = std::make_unique<ScriptRunner>(ScriptParser::Parse(script), host);
    return *runner;
  }

  // Declared before the runner, which refers to it, so it is destroyed after the runner.
  FakeHost host;
  std::unique_ptr<ScriptRunner> runner;
};

// Three steps for two commands: press, release, and only then the back key. The step with the
// release must not start the next command, and the step that runs the last command already reports
// Finished.
TEST_F(ScriptRunnerTest, TapPressesThenReleasesNextStepAtTheSamePointAndOnlyThenMovesOn) {
  host.targets["Giriş"] = {540, 1200};
  ScriptRunner& run = Run("tap Giriş\nback");
  EXPECT_EQ(run.Step(), ScriptStatus::Running);
  EXPECT_THAT(host.Take(), ElementsAre("down 540,1200"));
  host.targets["Giriş"] = {1, 1};  // the label moved: the release stays where the press was
  EXPECT_EQ(run.Step(), ScriptStatus::Running);
  EXPECT_THAT(host.Take(), ElementsAre("up 540,1200"));
  EXPECT_EQ(run.Step(), ScriptStatus::Finished);
  EXPECT_THAT(host.Take(), ElementsAre("back"));
}

TEST_F(ScriptRunnerTest, HoldReleasesOnceTheHostClockHasPassedTheSeconds) {
  host.targets["Kart"] = {10, 20};
  // A start other than 0 shows that the deadline counts from the press: 100 plus 1.5 gives 101.5.
  host.now = 100;
  ScriptRunner& run = Run("hold Kart 1.5\nback");
  run.Step();
  EXPECT_THAT(host.Take(), ElementsAre("down 10,20"));
  // Time before the deadline, including none at all, must leave the pointer pressed with no calls
  // to the host.
  for (double t : {100.0, 101.0, 101.49}) {
    host.now = t;
    EXPECT_EQ(run.Step(), ScriptStatus::Running);
    EXPECT_THAT(host.Take(), IsEmpty()) << t;
  }
  // Exactly the deadline, which must already release.
  host.now = 101.5;
  run.Step();
  EXPECT_THAT(host.Take(), ElementsAre("up 10,20"));
  EXPECT_EQ(run.Step(), ScriptStatus::Finished);
  EXPECT_THAT(host.Take(), ElementsAre("back"));
}

// The clock stays at 0 throughout, so the deadline has passed at the press itself. The release
// still needs a second step, so press and release fall in separate frames.
TEST_F(ScriptRunnerTest, HoldOfZeroSecondsStillReleasesInALaterStep) {
  host.targets["Kart"] = {10, 20};
  ScriptRunner& run = Run("hold Kart 0");
  EXPECT_EQ(run.Step(), ScriptStatus::Running);
  EXPECT_THAT(host.Take(), ElementsAre("down 10,20"));
  EXPECT_EQ(run.Step(), ScriptStatus::Finished);
  EXPECT_THAT(host.Take(), ElementsAre("up 10,20"));
}

TEST_F(ScriptRunnerTest, DragMovesInEqualStepsOverFramesThenReleasesAtTheEndPoint) {
  host.targets["Liste"] = {500, 1000};
  ScriptRunner& run = Run("drag Liste 0 -800\nback");
  run.Step();
  EXPECT_THAT(host.Take(), ElementsAre("down 500,1000"));
  // The expected heights go down by 100 a step: 1000 - 800 * 1 / 8 is 900 after the first move,
  // and the eighth reaches 200.
  for (int step = 1; step <= ScriptRunner::kDragSteps; ++step) {
    EXPECT_EQ(run.Step(), ScriptStatus::Running);
    EXPECT_THAT(
        host.Take(),
        ElementsAre("move 500," + std::to_string(1000 - 800 * step / ScriptRunner::kDragSteps)))
        << step;
  }
  // The release has a step of its own after the last move, at the end point and not where the drag
  // began.
  run.Step();
  EXPECT_THAT(host.Take(), ElementsAre("up 500,200"));
  EXPECT_EQ(run.Step(), ScriptStatus::Finished);
  EXPECT_THAT(host.Take(), ElementsAre("back"));
}

TEST_F(ScriptRunnerTest, ScrollTurnsTheWheelOneStepPerFrameThenMovesOn) {
  host.targets["Liste"] = {500, 1000};
  ScriptRunner& run = Run("scroll Liste -2.5\nback");
  // -2.5 is turned as two whole steps and the remaining half, one per frame, with the first in the
  // step that starts the command. The last turn still reports Running, because "back" has not
  // started yet.
  for (const char* turn :
       {"scroll 500,1000 -1.00", "scroll 500,1000 -1.00", "scroll 500,1000 -0.50"}) {
    EXPECT_EQ(run.Step(), ScriptStatus::Running);
    EXPECT_THAT(host.Take(), ElementsAre(turn));
  }
  EXPECT_EQ(run.Step(), ScriptStatus::Finished);
  EXPECT_THAT(host.Take(), ElementsAre("back"));
}

TEST_F(ScriptRunnerTest, WaitEndsOnTheHostClockAndTheNextCommandStartsInThatStep) {
  host.now = 10;
  ScriptRunner& run = Run("wait 2\nback");
  EXPECT_EQ(run.Step(), ScriptStatus::Running);
  // Just short of 10 plus 2, so nothing may happen yet.
  host.now = 11.99;
  EXPECT_EQ(run.Step(), ScriptStatus::Running);
  EXPECT_THAT(host.Take(), IsEmpty());
  // One step both ends the wait and sends the back key, so the script finishes here without an
  // extra frame.
  host.now = 12;
  EXPECT_EQ(run.Step(), ScriptStatus::Finished);
  EXPECT_THAT(host.Take(), ElementsAre("back"));
}

// A wait of 0 ends without the clock moving, yet it takes up the step that starts it: the back key
// follows in the second.
TEST_F(ScriptRunnerTest, WaitZeroTakesOneStep) {
  ScriptRunner& run = Run("wait 0\nback");
  EXPECT_EQ(run.Step(), ScriptStatus::Running);
  EXPECT_THAT(host.Take(), IsEmpty());
  EXPECT_EQ(run.Step(), ScriptStatus::Finished);
  EXPECT_THAT(host.Take(), ElementsAre("back"));
}

TEST_F(ScriptRunnerTest, InstantCommandsStartOnePerStepInOrder) {
  ScriptRunner& run =
      Run("back\n"
          "type Çalışma planı\n"
          "call LoginCanvas.OnGuest true\n"
          "call Settings.SetName \"Ayşe\"\n"
          "screenshot out/giriş.png\n"
          "expect-text planı");
  // Set after Run, which is early enough: the host is asked for its texts only when the
  // expectation runs, in the sixth step.
  host.texts = {"Çalışma planı"};
  const std::vector<std::string> expected = {"back", "type Çalışma planı",
                                             "call LoginCanvas OnGuest", "call Settings SetName",
                                             "screenshot out/giriş.png"};
  // Taking the record after each step proves that no step ran two commands, which a single
  // comparison at the end could not show.
  for (const auto& call : expected) {
    EXPECT_EQ(run.Step(), ScriptStatus::Running);
    EXPECT_THAT(host.Take(), ElementsAre(call));
  }
  EXPECT_EQ(run.Step(), ScriptStatus::Finished);
  // Two entries, because only the call commands pass an argument. The quotes around the name are
  // gone, and the bare true arrives as a bool.
  EXPECT_THAT(host.arguments, ElementsAre(MessageArgument(true), MessageArgument("Ayşe")));
}

TEST_F(ScriptRunnerTest, ExpectationsThatHoldLetTheScriptFinish) {
  // The expected screen is not the first in the list, so the runner has to look through all
  // visible screens. The expected text is likewise only the middle of the second label.
  host.screens = {"PopupPanel", "MainMenuCanvas"};
  host.texts = {"Ana Menü", "Misafir olarak devam et"};
  host.toggles = {{"Deneme 1", true}, {"Deneme 2", false}};
  ScriptRunner& run =
      Run("expect-screen MainMenuCanvas\n"
          "expect-text olarak devam\n"
          "expect-on Deneme 1\n"
          "expect-off Deneme 2\n"
          "expect-no-text Hata\n");
  // Four of the five expectations leave the script running, and the fifth ends it. An expectation
  // that did not hold would show up as Failed in its own step.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(run.Step(), ScriptStatus::Running);
  EXPECT_EQ(run.Step(), ScriptStatus::Finished);
  EXPECT_EQ(run.failure(), "");
}

TEST_F(ScriptRunnerTest, FailuresSayWhatWasExpectedAndWhatWasOnScreen) {
  struct Case {
    std::string script;
    std::string failure;
  };
  // Compares whole messages, so a change of wording in the runner has to be made here too. A
  // missing text or target lists everything on screen, while an unwanted text lists only the
  // labels that hold it. A toggle in the wrong state gives its actual state, and a missing one
  // gives the host's reason and the visible screens.
  const std::vector<Case> cases = {
      {"expect-text Ana Menü",
       R"(line 7: expected text "Ana Menü"; on screen: "Giriş", "Misafir olarak devam et")"},
      {"expect-no-text Misafir",
       R"(line 7: expected no text "Misafir"; on screen: "Misafir olarak devam et")"},
      {"expect-screen MainMenuCanvas",
       "line 7: expected screen MainMenuCanvas; visible: LoginCanvas"},
      {"tap Ana Menü",
       R"(line 7: tap "Ana Menü" not found: no label or object; visible: LoginCanvas; )"
       R"(on screen: "Giriş", "Misafir olarak devam et")"},
      {"hold Ana Menü 2",
       R"(line 7: hold "Ana Menü" not found: no label or object; visible: LoginCanvas; )"
       R"(on screen: "Giriş", "Misafir olarak devam et")"},
      {"drag Ana Menü 0 -300",
       R"(line 7: drag "Ana Menü" not found: no label or object; visible: LoginCanvas; )"
       R"(on screen: "Giriş", "Misafir olarak devam et")"},
      {"scroll Ana Menü -3",
       R"(line 7: scroll "Ana Menü" not found: no label or object; visible: LoginCanvas; )"
       R"(on screen: "Giriş", "Misafir olarak devam et")"},
      {"expect-on Deneme 1", R"(line 7: expected "Deneme 1" to be on; it is off)"},
      {"expect-off Deneme 2", R"(line 7: expected "Deneme 2" to be off; it is on)"},
      {"expect-on Deneme 3",
       R"(line 7: expected "Deneme 3" to be on; no toggle found: no such row; visible: LoginCanvas)"},
      {"call LoginCanvas.OnMissing", "line 7: call LoginCanvas.OnMissing failed: no such handler"},
      {"screenshot /yok/a.png", R"(line 7: screenshot "/yok/a.png" failed: cannot write)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    host.screens = {"LoginCanvas"};
    host.texts = {"Giriş", "Misafir olarak devam et"};
    host.toggles = {{"Deneme 1", false}, {"Deneme 2", true}};
    // Set for each case, but only the call case reads it, just as only the screenshot case reads
    // the one below.
    host.callError = "no such handler";
    host.screenshotError = "cannot write";
    ScriptRunner& run = Run("# seven\n\n\n\n\n\n" + c.script);
    EXPECT_EQ(run.Step(), ScriptStatus::Failed);
    EXPECT_EQ(run.failure(), c.failure);
  }
}

// With no texts or screens the messages say "no text" and "no screen", so they do not end in an
// empty list.
TEST_F(ScriptRunnerTest, AnEmptyScreenIsNamedAsSuch) {
  ScriptRunner& run = Run("expect-text Ana Menü");
  EXPECT_EQ(run.Step(), ScriptStatus::Failed);
  EXPECT_EQ(run.failure(), R"(line 1: expected text "Ana Menü"; on screen: no text)");
  // This Run destroys the first runner, so its checks have to come before this line.
  ScriptRunner& screen = Run("expect-screen MainMenuCanvas");
  EXPECT_EQ(screen.Step(), ScriptStatus::Failed);
  EXPECT_EQ(screen.failure(), "line 1: expected screen MainMenuCanvas; visible: no screen");
}

TEST_F(ScriptRunnerTest, StopsAtTheFirstFailureAndTouchesTheHostNoMore) {
  // The target exists on purpose: a runner that went on after the failure would press it, and
  // "down 1,2" would appear in the record.
  host.targets["Giriş"] = {1, 2};
  ScriptRunner& run = Run("back\nexpect-screen MainMenuCanvas\ntap Giriş\nback");
  EXPECT_EQ(run.Step(), ScriptStatus::Running);
  EXPECT_EQ(run.Step(), ScriptStatus::Failed);
  // A copy, because failure() returns a reference to the runner's own string; comparing with that
  // later would prove nothing.
  const std::string failure = run.failure();
  EXPECT_THAT(failure, ::testing::StartsWith("line 2: expected screen MainMenuCanvas"));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(run.Step(), ScriptStatus::Failed);
  // Covers the whole run: the only call is the one made before the failing expectation.
  EXPECT_THAT(host.Take(), ElementsAre("back"));
  EXPECT_EQ(run.failure(), failure);
  EXPECT_EQ(run.status(), ScriptStatus::Failed);
}

TEST_F(ScriptRunnerTest, FinishedIsReportedOnceEverythingEndedAndStays) {
  // A script with only a comment has no commands, but it is Finished only once Step has been
  // called.
  ScriptRunner& empty = Run("# nothing to do\n");
  EXPECT_EQ(empty.Step(), ScriptStatus::Finished);

  ScriptRunner& run = Run("back");
  EXPECT_EQ(run.status(), ScriptStatus::Running);
  EXPECT_EQ(run.Step(), ScriptStatus::Finished);
  // One step too many must repeat the result without sending the back key again, which the single
  // entry in the record confirms.
  EXPECT_EQ(run.Step(), ScriptStatus::Finished);
  EXPECT_THAT(host.Take(), ElementsAre("back"));
  EXPECT_EQ(run.failure(), "");
}

}  // namespace
}  // namespace engine
