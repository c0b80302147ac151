#pragma once
// InvokeScheduler: the delayed and repeated calls of components (Invoke,
// InvokeRepeating), on scaled time. A call runs only while its component is
// alive and is dropped once the component is destroyed or cancels it. Calls due
// in the same frame run in order of due time, then of scheduling. Owned by the
// Engine. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/InvokeId.h"

namespace engine {

class Component;

class InvokeScheduler {
 public:
  // `repeatSeconds` 0 means once; a repeating call runs at most once a frame.
  InvokeId Add(const Component& owner, std::function<void()> action, double dueTime,
               double repeatSeconds);
  void Cancel(InvokeId id);
  void CancelAll(const Component& owner);
  bool HasAny(const Component& owner) const;
  // Runs the calls due at scaled time `now`.
  void RunDue(double now);
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    InvokeId id;
    std::weak_ptr<const Component> owner;
    const Component* ownerAddress;
    std::function<void()> action;
    double due;
    double repeat;
  };
  void DropDead();

  std::vector<Entry> entries_;
  InvokeId lastId_ = 0;
  std::vector<std::pair<double, InvokeId>> due_;  // RunDue's scratch list
};

}  // namespace engine
