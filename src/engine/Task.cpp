#include "engine/Task.h"

#include "engine/Log.h"

namespace engine {
namespace detail {

void TaskStateBase::Finish() {
  done = true;
  if (continuation) {
    Scheduler::Current().Post(continuation, continuationOwner);
  } else if (handleDropped) {
    ReportIfUnobserved();
  }
}

void TaskStateBase::ReportIfUnobserved() const {
  if (!error || observed) return;
  try {
    std::rethrow_exception(error);
  } catch (const TaskAbandoned&) {
    // Abandoning is the normal end of an operation whose object is gone.
  } catch (const std::exception& e) {
    Log::Error(std::string("unobserved task error: ") + e.what());
  } catch (...) {
    Log::Error("unobserved task error of unknown type");
  }
}

}  // namespace detail

Task<> CompletedTask() {
  co_return;
}

}  // namespace engine
