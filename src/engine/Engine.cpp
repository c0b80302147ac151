/*
 * Claims the single `current` slot on construction and frees it last on destruction, so code run
 * by the scene and scheduler teardown can still reach Current(). Frame steps the subsystems in a
 * fixed order, and without a host it just skips polling and drawing. Run repeats Frame until a
 * quit request or the frame limit, then calls Quit.
 */
#include "engine/Engine.h"

#include <stdexcept>

#include "engine/MainThread.h"

namespace engine {
namespace {

Engine* current = nullptr;

}  // namespace

Engine::Engine(Clock& clock) : clock_(clock) {
  if (current != nullptr) throw std::logic_error("only one Engine may exist at a time");
  MainThread::Adopt();
  current = this;
}

Engine::~Engine() {
  scene_.Clear();
  scheduler_.Shutdown();
  current = nullptr;
}

Engine& Engine::Current() {
  if (current == nullptr) throw std::logic_error("no Engine is running");
  return *current;
}

bool Engine::Exists() {
  return current != nullptr;
}

void Engine::SetTargetFrameRate(int framesPerSecond) {
  if (framesPerSecond <= 0) throw std::invalid_argument("frame rate must be positive");
  targetFrameRate_ = framesPerSecond;
}

void Engine::Frame() {
  MainThread::Check("Engine::Frame");
  time_.BeginFrame(clock_.Now());
  scheduler_.BeginFrame();
  if (host_ != nullptr) host_->PollEvents(*this);
  ui_.Layout();
  ui_.events().Process();
  scene_.StartAndUpdate();
  invokes_.RunDue(time_.time());
  scheduler_.RunDue(time_.unscaledTime(), time_.time());
  if (host_ != nullptr) host_->Render(*this);
  scene_.FlushDestroyed();
  if (frameEnd_) frameEnd_();
}

void Engine::Run(std::optional<int64_t> maxFrames) {
  double next = clock_.Now();
  for (int64_t frames = 0; !QuitRequested() && (!maxFrames || frames < *maxFrames); ++frames) {
    Frame();
    // Read again after each frame, so a rate set during Run applies at once. At 60 the period is
    // about 16.7 ms: after a 20 ms first frame, next lies 3.3 ms in the past but is kept, and a
    // shorter frame can make up the time.
    const double period = 1.0 / targetFrameRate_;
    next += period;
    const double now = clock_.Now();
    // After a long frame, start the schedule again instead of racing to catch up.
    if (next < now - period) next = now;
    clock_.SleepUntil(next);
  }
  Quit();
}

void Engine::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  scene_.BroadcastPause(paused);
}

void Engine::Quit() {
  if (hasQuit_) return;
  hasQuit_ = true;
  scene_.BroadcastQuit();
}

}  // namespace engine
