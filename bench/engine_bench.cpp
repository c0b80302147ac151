// Frame cost of the engine: one frame over many active objects, each with a
// component that does a little work every frame.

#include <benchmark/benchmark.h>

#include "engine/TestLoop.h"

namespace {

class Spinner : public engine::Component {
 public:
  void Update() override { angle_ += 0.5f; }

 private:
  float angle_ = 0;
};

void BM_FrameOverActiveObjects(benchmark::State& state) {
  engine::TestLoop loop;
  const int count = static_cast<int>(state.range(0));
  // A realistic shape: screens of rows, a few levels deep.
  for (int screen = 0; screen < count / 100; ++screen) {
    engine::GameObject& parent = loop.scene().CreateObject("screen");
    for (int row = 0; row < 100; ++row)
      parent.CreateChild("row").AddComponent<Spinner>();
  }
  loop.Step();  // Start calls happen in the first frame
  for (auto _ : state)
    loop.Step();
  state.counters["objects"] = count;
}
BENCHMARK(BM_FrameOverActiveObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameOverInactiveObjects(benchmark::State& state) {
  engine::TestLoop loop;
  for (int screen = 0; screen < 100; ++screen) {
    engine::GameObject& parent = loop.scene().CreateObject("hidden screen");
    parent.SetActive(false);
    for (int row = 0; row < 100; ++row)
      parent.CreateChild("row").AddComponent<Spinner>();
  }
  for (auto _ : state)
    loop.Step();
}
BENCHMARK(BM_FrameOverInactiveObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
