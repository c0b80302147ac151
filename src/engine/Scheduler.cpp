#include "engine/Scheduler.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/MainThread.h"

namespace engine {

Scheduler::~Scheduler() {
  Shutdown();
}

Scheduler& Scheduler::Current() {
  return Engine::Current().scheduler();
}

void Scheduler::ResumeNextFrame(std::coroutine_handle<> handle, const CoroutineOwner* owner) {
  MainThread::Check("Scheduler::ResumeNextFrame");
  nextFrame_.push_back({handle, owner});
}

void Scheduler::ResumeAt(TimeKind kind, double time, std::coroutine_handle<> handle,
                         const CoroutineOwner* owner) {
  MainThread::Check("Scheduler::ResumeAt");
  auto& timers = kind == TimeKind::Scaled ? scaledTimers_ : unscaledTimers_;
  timers.emplace(time, Entry{handle, owner});
}

void Scheduler::Post(std::coroutine_handle<> handle, const CoroutineOwner* owner) {
  MainThread::Check("Scheduler::Post");
  posted_.push_back({handle, owner});
}

void Scheduler::BeginFrame() {
  // Entries queued during the previous frame run in this one; entries queued
  // from now on wait for the next.
  thisFrame_.insert(thisFrame_.end(), nextFrame_.begin(), nextFrame_.end());
  nextFrame_.clear();
}

void Scheduler::RunDue(double unscaledTime, double scaledTime) {
  std::vector<Entry> due;
  due.swap(thisFrame_);
  for (auto* timers : {&unscaledTimers_, &scaledTimers_}) {
    const double now = timers == &unscaledTimers_ ? unscaledTime : scaledTime;
    auto end = timers->upper_bound(now);
    for (auto it = timers->begin(); it != end; ++it)
      due.push_back(it->second);
    timers->erase(timers->begin(), end);
  }
  for (const Entry& entry : due)
    Resume(entry);
  // Completed tasks post their awaiting code; keep going until none is left so
  // that a chain of awaits finishes within the frame.
  while (!posted_.empty()) {
    std::vector<Entry> posted;
    posted.swap(posted_);
    for (const Entry& entry : posted)
      Resume(entry);
  }
}

void Scheduler::Resume(const Entry& entry) {
  if (entry.owner != nullptr && !entry.owner->OwnerAlive()) {
    entry.handle.destroy();
    return;
  }
  entry.handle.resume();
}

std::vector<Scheduler::Entry> Scheduler::TakeAll() {
  std::vector<Entry> all;
  for (auto* list : {&nextFrame_, &thisFrame_, &posted_}) {
    all.insert(all.end(), list->begin(), list->end());
    list->clear();
  }
  for (auto* timers : {&unscaledTimers_, &scaledTimers_}) {
    for (auto& [time, entry] : *timers)
      all.push_back(entry);
    timers->clear();
  }
  return all;
}

void Scheduler::Shutdown() {
  // Destroying a waiting task posts the coroutine that awaits it; destroy those
  // in turn until nothing waits.
  for (auto all = TakeAll(); !all.empty(); all = TakeAll()) {
    for (const Entry& entry : all)
      entry.handle.destroy();
  }
}

size_t Scheduler::WaitingCount() const {
  return nextFrame_.size() + thisFrame_.size() + posted_.size() + unscaledTimers_.size() +
         scaledTimers_.size();
}

}  // namespace engine
