// Round trip of a work item with idle workers, counted in frames of a frame
// loop paced at 60 frames per second on the real clock.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "core/TaskController.h"
#include "engine/Engine.h"
#include "engine/RealClock.h"

namespace {

void BM_WorkAsyncRoundTripFrames(benchmark::State& state) {
  engine::RealClock clock;
  engine::Engine engine(clock);
  const double period = 1.0 / 60;
  double next = clock.Now();
  auto frame = [&] {
    engine.Frame();
    next += period;
    clock.SleepUntil(next);
  };
  frame();
  int64_t totalFrames = 0;
  int64_t worstFrames = 0;
  int64_t rounds = 0;
  for (auto _ : state) {
    auto task = core::TaskController::WorkAsync([] { return 42; });
    int64_t frames = 0;
    while (!task.IsDone()) {
      frame();
      ++frames;
    }
    benchmark::DoNotOptimize(task.Result());
    totalFrames += frames;
    worstFrames = std::max(worstFrames, frames);
    ++rounds;
  }
  state.counters["frames_mean"] = static_cast<double>(totalFrames) / rounds;
  state.counters["frames_worst"] = static_cast<double>(worstFrames);
}
BENCHMARK(BM_WorkAsyncRoundTripFrames)->Iterations(60)->Unit(benchmark::kMillisecond);

// The same round trip with frames back to back: the latency itself.
void BM_WorkAsyncRoundTripUnpaced(benchmark::State& state) {
  engine::RealClock clock;
  engine::Engine engine(clock);
  for (auto _ : state) {
    auto task = core::TaskController::WorkAsync([] { return 42; });
    while (!task.IsDone())
      engine.Frame();
    benchmark::DoNotOptimize(task.Result());
  }
}
BENCHMARK(BM_WorkAsyncRoundTripUnpaced)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
