#pragma once
// ScriptRunner: carries out a parsed script against the app through a
// ScriptHost, a little each frame. The app owns it, keeps the host alive as long
// as the runner, and calls Step once per frame on the main thread, after the
// frame was drawn: so a screenshot shows the current frame and an expectation
// sees what was just drawn.
//
// Each step starts at most one command:
//   - tap presses (PointerDown) in the step it starts and releases (PointerUp)
//     at the same point in the next step, so the UI sees a press and a release
//     in separate frames;
//   - hold presses, then releases in the first later step at which Now() has
//     reached the press time plus the seconds;
//   - drag presses, moves the pointer a kDragSteps-th of the offset in each of
//     the next kDragSteps steps, and releases at the end point in the step
//     after, so the UI sees a swipe of that many frames;
//   - scroll turns the wheel over the target one step per step of the runner
//     (the last one the remaining fraction), starting in the step that starts
//     it, as a wheel turned by hand: the next command starts after the last;
//   - wait ends in the first step at which Now() has reached its start time
//     plus the seconds, and the next command may start in that same step;
//   - back, type, call, screenshot and the expectations (of texts, screens and
//     toggles) run in the step that starts them.
// A step that releases a press starts nothing else, so the release gets a frame
// of its own before the next command looks at the screen.
//
// Failure: a tap or hold target not found, a call or screenshot that fails, or
// an expectation that does not hold stops the run: Step returns Failed from
// then on and failure() says, with the line number, what was expected and what
// was on screen. Once every command has finished, Step returns Finished.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/ScriptCommand.h"
#include "engine/ScriptHost.h"
#include "engine/Vector2.h"

namespace engine {

enum class ScriptStatus { Running, Finished, Failed };

class ScriptRunner {
 public:
  ScriptRunner(std::vector<ScriptCommand> commands, ScriptHost& host);
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  ScriptStatus Step();

  // Frames over which a drag moves the pointer.
  static constexpr int kDragSteps = 8;

  ScriptStatus status() const { return status_; }
  // Empty unless status() is Failed.
  const std::string& failure() const { return failure_; }

 private:
  enum class Pending { None, Release, Hold, Drag, Scroll, Wait };

  // Moves the command in progress on; true when the step may start another.
  bool Continue();
  void Start(const ScriptCommand& command);
  // Where a tap, hold, drag or scroll acts, or none after failing the run.
  std::optional<Vector2> PointOf(const ScriptCommand& command);
  void Press(const ScriptCommand& command, Pending pending);
  // Turns the wheel by one step of the pending scroll, or what is left of it.
  void TurnWheel();
  void Expect(const ScriptCommand& command);
  void ExpectToggle(const ScriptCommand& command);
  void Fail(const ScriptCommand& command, const std::string& message);
  ScriptStatus Settle();

  std::vector<ScriptCommand> commands_;
  ScriptHost& host_;
  size_t next_ = 0;  // the next command to start
  Pending pending_ = Pending::None;
  Vector2 point_;         // where the pending press is held
  Vector2 dragStart_;     // where the pending drag pressed
  Vector2 dragOffset_;    // how far it moves
  int dragStep_ = 0;      // moves made so far
  float scrollLeft_ = 0;  // wheel steps of the pending scroll not yet turned
  double deadline_ = 0;   // when the pending hold or wait ends, on host_.Now()
  ScriptStatus status_ = ScriptStatus::Running;
  std::string failure_;
};

}  // namespace engine
