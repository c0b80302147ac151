#pragma once
// Engine: the frame loop and everything it drives: the scene, time, delayed
// calls and coroutine resumption. One engine exists at a time (Current()); the
// thread that creates it is the main thread. Each frame runs, in this order:
//   1. time (clock reading, scaled and unscaled)
//   2. input from the frame host, then the UI's layout and input dispatch
//   3. Start for newly active components, then Update for every active one
//   4. delayed calls that are due
//   5. coroutines: next-frame waits, due delays, then the awaiting code of every
//      task that completed (until none is left)
//   6. drawing by the frame host
//   7. destruction of the objects destroyed during the frame
// Main thread only, except RequestQuit, which any thread or a signal handler may call.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/Clock.h"
#include "engine/FrameHost.h"
#include "engine/InvokeScheduler.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/UiSystem.h"

namespace engine {

class Engine {
 public:
  explicit Engine(Clock& clock);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  // Destroys the scene (OnDisable, OnDestroy), then every waiting coroutine.
  ~Engine();

  static Engine& Current();
  static bool Exists();

  Scene& scene() { return scene_; }
  Time& time() { return time_; }
  Clock& clock() { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  InvokeScheduler& invokes() { return invokes_; }
  UiSystem& ui() { return ui_; }

  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond);
  void SetHost(FrameHost* host) { host_ = host; }
  // Runs after every frame, once the frame was drawn and its destroyed objects
  // are gone (a script driving the app looks at the screen from here).
  void SetFrameEndObserver(std::function<void()> observer) { frameEnd_ = std::move(observer); }

  // Runs one frame.
  void Frame();
  // Runs frames paced to the target frame rate until RequestQuit is called or
  // `maxFrames` frames have run, then quits (Quit).
  void Run(std::optional<int64_t> maxFrames = std::nullopt);

  // Asks the frame loop to stop after the current frame. Safe from any thread
  // and from signal handlers.
  void RequestQuit() { quitRequested_.store(true); }
  bool QuitRequested() const { return quitRequested_.load(); }

  // The app went to the background (true) or came back (false): every
  // component gets OnApplicationPause when the state changes.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  // Every component gets OnApplicationQuit, once per engine.
  void Quit();
  bool HasQuit() const { return hasQuit_; }

 private:
  Clock& clock_;
  Time time_{clock_.Now()};
  // Destroyed after the scene: objects may cancel calls and coroutines as they go.
  Scheduler scheduler_;
  InvokeScheduler invokes_;
  Scene scene_;
  UiSystem ui_{scene_};
  FrameHost* host_ = nullptr;
  std::function<void()> frameEnd_;
  int targetFrameRate_ = 60;
  std::atomic<bool> quitRequested_{false};
  bool paused_ = false;
  bool hasQuit_ = false;
};

}  // namespace engine
