// Frame cost of the engine: one frame over many active objects, each with a
// component that does a little work every frame.

#include <benchmark/benchmark.h>

#include "engine/HorizontalLayoutGroup.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutSolver.h"
#include "engine/RectLayout.h"
#include "engine/TestLoop.h"
#include "engine/VerticalLayoutGroup.h"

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

// A list screen of about 200 objects: a column of 20 rows, each a row of 9
// cells with explicit sizes.
engine::GameObject& BuildListScreen(engine::Scene& scene) {
  engine::GameObject& canvas = scene.CreateObject("canvas");
  auto& column = canvas.AddComponent<engine::VerticalLayoutGroup>();
  column.spacing = 16;
  column.paddingTop = column.paddingBottom = 24;
  column.childForceExpandHeight = false;
  for (int row = 0; row < 20; ++row) {
    engine::GameObject& line = canvas.CreateChild("row");
    auto& cells = line.AddComponent<engine::HorizontalLayoutGroup>();
    cells.spacing = 8;
    cells.childForceExpandHeight = false;
    for (int cell = 0; cell < 9; ++cell) {
      auto& element = line.CreateChild("cell").AddComponent<engine::LayoutElement>();
      element.preferredWidth = 100;
      element.preferredHeight = 80;
    }
  }
  return canvas;
}

// Groups, size fitting and rectangles of a screen that did not change.
void BM_SteadyLayoutPass(benchmark::State& state) {
  engine::TestLoop loop;
  engine::GameObject& canvas = BuildListScreen(loop.scene());
  engine::LayoutSolver solver;
  engine::RectLayout layout;
  solver.Solve(canvas, {1080, 1920});
  layout.Update(canvas, {0, 0, 720, 1280}, 720.0f / 1080);
  int recomputed = 0;
  for (auto _ : state) {
    solver.Solve(canvas, {1080, 1920});
    recomputed += layout.Update(canvas, {0, 0, 720, 1280}, 720.0f / 1080);
  }
  state.counters["objects"] = static_cast<double>(layout.size());
  state.counters["recomputed"] = recomputed;
}
BENCHMARK(BM_SteadyLayoutPass)->Unit(benchmark::kMicrosecond);

// The rectangle cache alone on the same steady screen.
void BM_SteadyRectLayout(benchmark::State& state) {
  engine::TestLoop loop;
  engine::GameObject& canvas = BuildListScreen(loop.scene());
  engine::LayoutSolver().Solve(canvas, {1080, 1920});
  engine::RectLayout layout;
  layout.Update(canvas, {0, 0, 720, 1280}, 720.0f / 1080);
  for (auto _ : state)
    benchmark::DoNotOptimize(layout.Update(canvas, {0, 0, 720, 1280}, 720.0f / 1080));
}
BENCHMARK(BM_SteadyRectLayout)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
