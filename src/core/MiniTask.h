#pragma once
// MiniTask: one queued work item of TaskController: its id and the work
// function, which returns its value boxed (none for work without a result).

#include <cstdint>
#include <functional>
#include <memory>

namespace core {

struct MiniTask {
  using Boxed = std::shared_ptr<void>;

  int64_t id = 0;
  std::function<Boxed()> action;
};

// What a work item left in the result map: its boxed value, or the error it
// threw (delivered to the awaiting code).
struct MiniTaskResult {
  MiniTask::Boxed value;
  std::exception_ptr error;
};

}  // namespace core
