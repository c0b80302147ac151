/*
 * Keeps pending calls in one flat list, in the order they were added, and runs those whose time
 * has come. Each entry knows its owner twice: by a weak pointer, which tells whether the component
 * still lives, and by a plain address, which is only compared. RunDue first lists the due ids and
 * then looks each one up again, because an action may add, cancel or destroy calls and so move or
 * remove entries. A call added while RunDue runs waits for the next one.
 */
#include "engine/InvokeScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/MainThread.h"

namespace engine {

InvokeId InvokeScheduler::Add(const Component& owner, std::function<void()> action, double dueTime,
                              double repeatSeconds) {
  MainThread::Check("Invoke");
  entries_.push_back(
      {++lastId_, owner.weak_from_this(), &owner, std::move(action), dueTime, repeatSeconds});
  return lastId_;
}

void InvokeScheduler::Cancel(InvokeId id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void InvokeScheduler::CancelAll(const Component& owner) {
  std::erase_if(entries_, [&owner](const Entry& e) { return e.ownerAddress == &owner; });
}

bool InvokeScheduler::HasAny(const Component& owner) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&owner](const Entry& e) { return e.ownerAddress == &owner; });
}

void InvokeScheduler::DropDead() {
  std::erase_if(entries_, [](const Entry& e) {
    auto owner = e.owner.lock();
    return !owner || !owner->IsAlive();
  });
}

void InvokeScheduler::RunDue(double now) {
  DropDead();
  auto& due = due_;  // keeps its capacity: a steady frame allocates nothing
  due.clear();
  for (const Entry& e : entries_) {
    if (e.due <= now) due.emplace_back(e.due, e.id);
  }
  // Pairs compare by due time, then by id; ids only rise, so calls due at the same time keep their
  // scheduling order.
  std::sort(due.begin(), due.end());
  for (const auto& [time, id] : due) {
    // An earlier call may have cancelled or destroyed this one's owner.
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [id = id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) continue;
    // The locked pointer keeps the component in memory until the action and its error message are
    // done.
    auto owner = it->owner.lock();
    if (!owner || !owner->IsAlive()) {
      entries_.erase(it);
      continue;
    }
    // Moved out, not copied (a copy may allocate); a repeating call gets it
    // back afterwards unless the call cancelled itself.
    std::function<void()> action = std::move(it->action);
    const bool repeats = it->repeat > 0;
    if (repeats) {
      it->due += it->repeat;
      // With due 1.0, repeat 0.5 and now 3.2, the next due time 1.5 is already past, so it becomes
      // 3.7.
      if (it->due <= now) it->due = now + it->repeat;  // no burst after a long frame
    } else {
      // Erased before the action runs, since `it` may be invalid once the action has changed the
      // list.
      entries_.erase(it);
    }
    try {
      action();
    } catch (const std::exception& error) {
      Log::Error(std::string("delayed call on ") + owner->gameObject().Path() +
                 " failed: " + error.what());
    }
    if (repeats) {
      auto again = std::find_if(entries_.begin(), entries_.end(),
                                [id = id](const Entry& e) { return e.id == id; });
      if (again != entries_.end()) again->action = std::move(action);
    }
  }
}

}  // namespace engine
