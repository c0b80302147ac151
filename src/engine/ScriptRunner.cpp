/*
 * Plays a list of commands against the host, one call of Step at a time. Step first lets Continue
 * advance whatever is still in progress, then may hand the next command to Start, and ends in
 * Settle, which decides whether the run is over. A command that needs later steps leaves its kind
 * in pending_ and its data in point_, deadline_, the drag fields or scrollLeft_, where Continue
 * finds them. Errors do not unwind: Fail records the status and message, the callers return
 * normally, and later steps stop at the status check.
 */
#include "engine/ScriptRunner.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace engine {
namespace {

std::string Quote(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// "a", "b" (quoted) or a, b; `empty` when there is nothing.
std::string Join(const std::vector<std::string>& items, bool quoted, const char* empty) {
  if (items.empty()) return empty;
  std::string joined;
  for (const auto& item : items) {
    // A quoted item has at least its two quotes, so with quoting an empty result can only mean
    // that nothing was added yet.
    if (!joined.empty()) joined += ", ";
    joined += quoted ? Quote(item) : item;
  }
  return joined;
}

// The texts that hold `part`.
std::vector<std::string> Holding(const std::vector<std::string>& texts, const std::string& part) {
  std::vector<std::string> holding;
  for (const auto& text : texts) {
    // A plain byte search: case counts, and an empty part would match each text.
    if (text.find(part) != std::string::npos) holding.push_back(text);
  }
  return holding;
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, ScriptHost& host)
    : commands_(std::move(commands)), host_(host) {}

ScriptStatus ScriptRunner::Step() {
  // Failed and Finished are final. Returning here keeps later steps from touching the host.
  if (status_ != ScriptStatus::Running) return status_;
  // Continue comes first even when no command is left to start, because the last one may still
  // have to release or wait. The index moves on before the command runs, so Settle sees next_
  // equal to the size as soon as the last command has started.
  if (Continue() && next_ < commands_.size()) Start(commands_[next_++]);
  return Settle();
}

bool ScriptRunner::Continue() {
  switch (pending_) {
    case Pending::None:
      return true;
    case Pending::Release:
      break;
    case Pending::Hold:
      // Reaching the deadline exactly is enough: a hold of 1.5 seconds pressed at 100 releases at
      // 101.5.
      if (host_.Now() < deadline_) return false;
      break;
    case Pending::Drag:
      if (dragStep_ < kDragSteps) {
        ++dragStep_;
        // Computed from the start point and not added up, so rounding does not build up over the
        // moves. With an offset of -800 the first move is at -100 and the eighth at -800. The cast
        // avoids an integer division, which would give 0 until the last move. point_ follows along
        // because the release below uses it.
        point_ = dragStart_ + dragOffset_ * (static_cast<float>(dragStep_) / kDragSteps);
        host_.PointerMove(point_);
        return false;
      }
      break;
    case Pending::Scroll:
      // TurnWheel clears pending_ itself after the last turn. The step still counts as used, so
      // the next command waits for the following one.
      TurnWheel();
      return false;
    case Pending::Wait:
      if (host_.Now() < deadline_) return false;
      pending_ = Pending::None;
      // Unlike a release, the end of a wait uses up nothing, so the next command may start in this
      // same step.
      return true;
  }
  // A tap, a hold whose time is up or a finished drag: release, and give the
  // release its frame.
  host_.PointerUp(point_);
  pending_ = Pending::None;
  return false;
}

void ScriptRunner::Start(const ScriptCommand& command) {
  std::string error;
  switch (command.kind) {
    case ScriptCommandKind::Tap:
      Press(command, Pending::Release);
      break;
    case ScriptCommandKind::Hold:
      Press(command, Pending::Hold);
      break;
    case ScriptCommandKind::Drag:
      Press(command, Pending::Drag);
      // These follow Press because it sets point_. If the target was not found the run has already
      // failed, and the drag fields are not read again.
      dragStart_ = point_;
      dragOffset_ = command.offset;
      dragStep_ = 0;
      break;
    case ScriptCommandKind::Scroll:
      if (const std::optional<Vector2> point = PointOf(command)) {
        point_ = *point;
        scrollLeft_ = command.steps;
        TurnWheel();
      }
      break;
    case ScriptCommandKind::Back:
      host_.BackKey();
      break;
    case ScriptCommandKind::Type:
      host_.TypeText(command.text);
      break;
    case ScriptCommandKind::Call:
      if (!host_.Call(command.text, command.method, command.argument, error)) {
        Fail(command, "call " + command.text + "." + command.method + " failed: " + error);
      }
      break;
    case ScriptCommandKind::Wait: {
      const double now = host_.Now();
      deadline_ = now + command.seconds;
      // A wait of 0 leaves nothing pending, but the next command still starts one step later, as
      // Step starts at most one.
      if (now < deadline_) pending_ = Pending::Wait;
      break;
    }
    case ScriptCommandKind::Screenshot:
      if (!host_.Screenshot(command.text, error)) {
        Fail(command, "screenshot " + Quote(command.text) + " failed: " + error);
      }
      break;
    case ScriptCommandKind::ExpectScreen:
    case ScriptCommandKind::ExpectText:
    case ScriptCommandKind::ExpectNoText:
      Expect(command);
      break;
    case ScriptCommandKind::ExpectOn:
    case ScriptCommandKind::ExpectOff:
      ExpectToggle(command);
      break;
  }
}

std::optional<Vector2> ScriptRunner::PointOf(const ScriptCommand& command) {
  std::string why;
  std::optional<Vector2> point = host_.FindTapPoint(command.text, why);
  if (!point) {
    // Several commands share this message, so the verb is the first word of the script line. A
    // source without blanks is taken whole.
    const std::string verb = command.source.substr(0, command.source.find_first_of(" \t"));
    Fail(command, verb + " " + Quote(command.text) + " not found" +
                      (why.empty() ? "" : ": " + why) +
                      "; visible: " + Join(host_.ScreenNames(), false, "no screen") +
                      "; on screen: " + Join(host_.ActiveTexts(), true, "no text"));
  }
  return point;
}

void ScriptRunner::Press(const ScriptCommand& command, Pending pending) {
  const std::optional<Vector2> point = PointOf(command);
  if (!point) return;
  host_.PointerDown(*point);
  point_ = *point;
  // Only a hold reads this deadline in Continue; for a tap or a drag it has no effect.
  deadline_ = host_.Now() + command.seconds;
  pending_ = pending;
}

void ScriptRunner::TurnWheel() {
  const float step = std::clamp(scrollLeft_, -1.0f, 1.0f);
  if (step != 0) host_.Scroll(point_, step);
  scrollLeft_ -= step;
  // The exact comparison works because the last turn takes all that is left: -2.5 goes as -1, -1
  // and -0.5, and -0.5 minus itself is 0. A scroll of 0 turns nothing and ends at once.
  pending_ = scrollLeft_ == 0 ? Pending::None : Pending::Scroll;
}

void ScriptRunner::Expect(const ScriptCommand& command) {
  if (command.kind == ScriptCommandKind::ExpectScreen) {
    const std::vector<std::string> screens = host_.ScreenNames();
    // A screen must match by its whole name, whereas the text checks below accept a part.
    if (std::find(screens.begin(), screens.end(), command.text) != screens.end()) return;
    Fail(command,
         "expected screen " + command.text + "; visible: " + Join(screens, false, "no screen"));
    return;
  }
  const std::vector<std::string> texts = host_.ActiveTexts();
  const std::vector<std::string> holding = Holding(texts, command.text);
  if (command.kind == ScriptCommandKind::ExpectText && holding.empty()) {
    Fail(command,
         "expected text " + Quote(command.text) + "; on screen: " + Join(texts, true, "no text"));
  } else if (command.kind == ScriptCommandKind::ExpectNoText && !holding.empty()) {
    // Lists only the texts that broke the expectation, not the whole screen.
    Fail(command, "expected no text " + Quote(command.text) +
                      "; on screen: " + Join(holding, true, "no text"));
  }
}

void ScriptRunner::ExpectToggle(const ScriptCommand& command) {
  const bool wanted = command.kind == ScriptCommandKind::ExpectOn;
  std::string why;
  const std::optional<bool> state = host_.ToggleState(command.text, why);
  // An empty optional equals neither true nor false, so a missing toggle fails expect-off as well
  // as expect-on.
  if (state == wanted) return;
  const std::string expected =
      "expected " + Quote(command.text) + " to be " + (wanted ? "on" : "off");
  if (!state) {
    Fail(command, expected + "; no toggle found" + (why.empty() ? "" : ": " + why) +
                      "; visible: " + Join(host_.ScreenNames(), false, "no screen"));
  } else {
    Fail(command, expected + "; it is " + (*state ? "on" : "off"));
  }
}

void ScriptRunner::Fail(const ScriptCommand& command, const std::string& message) {
  status_ = ScriptStatus::Failed;
  failure_ = "line " + std::to_string(command.line) + ": " + message;
}

ScriptStatus ScriptRunner::Settle() {
  // The pending check keeps a script that ends in a tap running until its release. An empty script
  // meets these conditions in its first step.
  if (status_ == ScriptStatus::Running && pending_ == Pending::None && next_ == commands_.size()) {
    status_ = ScriptStatus::Finished;
  }
  return status_;
}

}  // namespace engine
