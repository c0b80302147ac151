/*
 * Checks the dispatcher through a scene whose frames are advanced by hand: each test queues work
 * with Enqueue, steps the loop and looks at what ran and in which frame. The fixture registers one
 * dispatcher before each test body, because Enqueue requires one. Work stays queued until a step,
 * so a check placed before or after a step shows when it took effect.
 */
#include "core/MainThreadHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "engine/Delay.h"
#include "engine/LogCapture.h"
#include "engine/MainThread.h"
#include "engine/TestLoop.h"

namespace core {
namespace {

using ::testing::ElementsAre;

class MainThreadHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dispatcher = &loop.scene().CreateObject("MainThreadHelper").AddComponent<MainThreadHelper>();
  }
  engine::TestLoop loop;
  MainThreadHelper* dispatcher = nullptr;
};

TEST_F(MainThreadHelperTest, ActionFromWorkerRunsOnMainThreadNextFrameExactlyOnce) {
  std::atomic<int> runs = 0;
  std::atomic<bool> onMain = false;
  std::thread worker([&] {
    MainThreadHelper::Enqueue([&] {
      ++runs;
      onMain = engine::MainThread::IsCurrent();
    });
  });
  // Joining before the step makes sure the action is already queued, so the zero count shows that
  // queueing alone runs nothing.
  worker.join();
  EXPECT_EQ(runs, 0);
  loop.Step();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(onMain);
  loop.Frames(5);
  EXPECT_EQ(runs, 1);
}

TEST_F(MainThreadHelperTest, ActionsRunInQueueOrderAndThoseQueuedMeanwhileWait) {
  std::vector<std::string> order;
  MainThreadHelper::Enqueue([&] {
    order.push_back("first");
    // Queued while the first batch runs, so it lands behind "second" and must wait: one step gives
    // two entries, the next step adds the third.
    MainThreadHelper::Enqueue([&] { order.push_back("queued while running"); });
  });
  MainThreadHelper::Enqueue([&] { order.push_back("second"); });
  loop.Step();
  EXPECT_THAT(order, ElementsAre("first", "second"));
  loop.Step();
  EXPECT_THAT(order, ElementsAre("first", "second", "queued while running"));
}

TEST_F(MainThreadHelperTest, ThrowingActionIsLoggedAndTheOthersStillRun) {
  engine::LogCapture log;
  int runs = 0;
  MainThreadHelper::Enqueue([] { throw std::runtime_error("bad action"); });
  MainThreadHelper::Enqueue([&] { ++runs; });
  loop.Step();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "bad action"), 1);
}

TEST_F(MainThreadHelperTest, RoutineIsAdvancedByTheFrameLoop) {
  std::vector<int> steps;
  MainThreadHelper::Enqueue([&]() -> engine::Task<> {
    steps.push_back(1);
    co_await engine::Delay(1);
    steps.push_back(2);
  });
  loop.Step(0.5);
  EXPECT_THAT(steps, ElementsAre(1));
  // The routine reached its 1 s delay in the step above; two frames of 0.5 s make up that second.
  loop.Frames(2, 0.5);
  EXPECT_THAT(steps, ElementsAre(1, 2));
}

TEST_F(MainThreadHelperTest, SecondDispatcherDestroysItselfAndTheFirstStays) {
  engine::GameObject& second = loop.scene().CreateObject("Another");
  second.AddComponent<MainThreadHelper>();
  EXPECT_FALSE(second.IsAlive());
  EXPECT_EQ(MainThreadHelper::instance(), dispatcher);
  int runs = 0;
  MainThreadHelper::Enqueue([&] { ++runs; });
  loop.Step();
  EXPECT_EQ(runs, 1);
}

TEST_F(MainThreadHelperTest, ManyThreadsEnqueueingLoseNothing) {
  std::atomic<int> runs = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 250; ++i)
        MainThreadHelper::Enqueue([&] { ++runs; });
    });
  }
  // These steps overlap with threads that may still be queueing. The step after the joins collects
  // whatever is left, giving 4 × 250 = 1000 runs.
  for (int frame = 0; frame < 5; ++frame)
    loop.Step();
  for (auto& t : threads)
    t.join();
  loop.Step();
  EXPECT_EQ(runs, 1000);
}

}  // namespace
}  // namespace core
