/*
 * Turns a relative delay into an absolute due time on the chosen clock and queues the coroutine
 * with the scheduler.
 */
#include "engine/Delay.h"

#include "engine/Engine.h"

namespace engine {

void Delay::Schedule(std::coroutine_handle<> handle, const CoroutineOwner* owner) const {
  Engine& engine = Engine::Current();
  const double now = kind == TimeKind::Scaled ? engine.time().time() : engine.time().unscaledTime();
  engine.scheduler().ResumeAt(kind, now + seconds, handle, owner);
}

}  // namespace engine
