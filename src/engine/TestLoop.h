#pragma once
// TestLoop: an Engine on a manual clock, for tests and tools that drive frames
// by hand. Each Step advances the clock, then runs one frame, so that a
// 5-second wait costs no real time.

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/ManualClock.h"

namespace engine {

class TestLoop {
 public:
  TestLoop() = default;

  Engine& engine() { return engine_; }
  Scene& scene() { return engine_.scene(); }
  ManualClock& clock() { return clock_; }

  // Advances the clock by `seconds`, then runs one frame.
  void Step(double seconds = 1.0 / 60) {
    clock_.Advance(seconds);
    engine_.Frame();
  }
  void Frames(int count, double secondsEach = 1.0 / 60) {
    for (int i = 0; i < count; ++i)
      Step(secondsEach);
  }
  // Steps until `done` holds while other threads work: between frames it
  // yields the processor for `pause`; a watchdog of `limit` real time fails
  // the wait instead of hanging. True when `done` held.
  bool RunUntilWorkDone(const std::function<bool()>& done,
                        std::chrono::milliseconds limit = std::chrono::seconds(20),
                        std::chrono::microseconds pause = std::chrono::microseconds(200)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(pause);
      Step();
    }
    return true;
  }

  // A finger down and up at a screen point, through the UI's event system,
  // each followed by a frame of its own.
  void TapAt(Vector2 point) {
    engine_.ui().events().PointerDown(point);
    Step();
    engine_.ui().events().PointerUp(point);
    Step();
  }
  // A frame (so the layout is current), then TapAt the middle of `object` on
  // screen; false, with no input, when the object is not on screen.
  bool Tap(const GameObject& object) {
    Step();
    const std::optional<Rect> rect = engine_.ui().ScreenRect(object);
    if (!rect) return false;
    TapAt({rect->x + rect->width / 2, rect->y + rect->height / 2});
    return true;
  }

  // Steps until `done` holds, at most `maxFrames` frames; true when it held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 10000,
                double secondsEach = 1.0 / 60) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step(secondsEach);
    }
    return done();
  }

 private:
  ManualClock clock_;  // declared first: the engine uses it until destroyed
  Engine engine_{clock_};
};

}  // namespace engine
