#pragma once
// Scheduler: resumes suspended coroutines on the main thread from the frame
// loop: in the next frame, once a time has passed, or later in the current
// frame (a completed task's awaiting code). Before resuming, it asks the
// coroutine's owner whether it is alive; an abandoned coroutine is destroyed.
// Owned by the Engine. Main thread only (checked).

#include <coroutine>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/CoroutineOwner.h"

namespace engine {

// Which time a delay counts in: scaled time stops while the time scale is 0.
enum class TimeKind { Unscaled, Scaled };

class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // The scheduler of the running engine.
  static Scheduler& Current();

  // `owner` may be none (a coroutine that is not a task).
  void ResumeNextFrame(std::coroutine_handle<> handle, const CoroutineOwner* owner);
  void ResumeAt(TimeKind kind, double time, std::coroutine_handle<> handle,
                const CoroutineOwner* owner);
  // Resumes `handle` in this frame's coroutine step (or the next one, when
  // that step has passed). Never resumes it from inside this call.
  void Post(std::coroutine_handle<> handle, const CoroutineOwner* owner);

  // Frame loop: BeginFrame at the start of a frame, RunDue in its coroutine step.
  void BeginFrame();
  void RunDue(double unscaledTime, double scaledTime);
  // Destroys every waiting coroutine (at engine teardown), cascading to the
  // coroutines that await them.
  void Shutdown();
  size_t WaitingCount() const;

 private:
  struct Entry {
    std::coroutine_handle<> handle;
    const CoroutineOwner* owner;
  };
  void Resume(const Entry& entry);
  std::vector<Entry> TakeAll();

  std::vector<Entry> nextFrame_;
  std::vector<Entry> thisFrame_;
  std::vector<Entry> posted_;
  std::multimap<double, Entry> unscaledTimers_;
  std::multimap<double, Entry> scaledTimers_;
};

}  // namespace engine
