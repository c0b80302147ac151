// Making surfaces on the worker thread and taking them back on the owner's.
#include "engine/SurfaceWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

// A surface of `width` × 1 pixels, 4 bytes each.
SurfaceWorker::SurfacePtr Strip(int width) {
  return SurfaceWorker::SurfacePtr(
      SDL_CreateRGBSurfaceWithFormat(0, width, 1, 32, SDL_PIXELFORMAT_RGBA32));
}

// What TakeFinished handed back, as (key, width or -1 for none).
using Handed = std::vector<std::pair<uint64_t, int>>;

Handed Take(SurfaceWorker& worker, size_t budgetBytes) {
  Handed handed;
  worker.TakeFinished(budgetBytes, [&](uint64_t key, SurfaceWorker::SurfacePtr surface) {
    handed.emplace_back(key, surface ? surface->w : -1);
  });
  return handed;
}

// Takes everything, frame after frame, until `count` results came back or the watchdog fires.
Handed TakeAll(SurfaceWorker& worker, size_t count, size_t budgetBytes = SIZE_MAX) {
  Handed all;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (all.size() < count && std::chrono::steady_clock::now() < deadline) {
    for (auto& result : Take(worker, budgetBytes))
      all.push_back(result);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return all;
}

TEST(SurfaceWorker, HandsBackEveryJobInOrderAndFailuresAsNone) {
  SurfaceWorker worker;
  worker.Post(7, [] { return Strip(3); });
  worker.Post(8, [] { return SurfaceWorker::SurfacePtr(); });
  worker.Post(9, []() -> SurfaceWorker::SurfacePtr { throw std::runtime_error("broken"); });
  worker.Post(10, [] { return Strip(5); });
  EXPECT_EQ(worker.outstanding(), 4u);
  EXPECT_EQ(TakeAll(worker, 4), (Handed{{7, 3}, {8, -1}, {9, -1}, {10, 5}}));
  EXPECT_EQ(worker.outstanding(), 0u);
}

TEST(SurfaceWorker, HandsBackNoMoreThanTheBudgetButAlwaysOne) {
  SurfaceWorker worker;
  // 400, 40, 40 and 400 bytes.
  for (auto [key, width] : {std::pair{1, 100}, {2, 10}, {3, 10}, {4, 100}})
    worker.Post(key, [width = width] { return Strip(width); });
  // Jobs run in order: once this one runs, the four before it have finished.
  std::atomic<bool> reached{false};
  worker.Post(5, [&reached] {
    reached = true;
    return Strip(1);
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!reached && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  ASSERT_TRUE(reached);
  EXPECT_EQ(Take(worker, 0), (Handed{{1, 100}}));  // a budget of nothing still lets one through
  EXPECT_EQ(Take(worker, 100), (Handed{{2, 10}, {3, 10}}));  // the next 400 would not fit
  EXPECT_EQ(Take(worker, 100), (Handed{{4, 100}}));  // alone over budget, so nothing after it
  EXPECT_EQ(TakeAll(worker, 1), (Handed{{5, 1}}));
}

TEST(SurfaceWorker, DestroyingItFreesWhatItsJobsHoldAndWhatWasNotTaken) {
  auto held = std::make_shared<int>(0);
  {
    SurfaceWorker worker;
    for (uint64_t key = 0; key < 50; ++key)
      worker.Post(key, [held] { return Strip(64); });
  }
  // The leak checker of the sanitizer build finds surfaces not freed.
  EXPECT_EQ(held.use_count(), 1);
}

}  // namespace
}  // namespace engine
