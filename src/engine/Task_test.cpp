/*
 * Steps a test loop by hand and checks when coroutines start, resume, finish, fail or are
 * abandoned. Calling a coroutine runs it up to its first wait, so checks made before the loop
 * moves see only that part, and what follows a wait needs Step or Frames. A finishing task posts
 * its awaiter to the scheduler, and the tests read the outcome from the Task or from variables the
 * coroutine writes. Results that must be read after a component or the engine is gone are kept
 * outside it.
 */
#include "engine/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/Delay.h"
#include "engine/LogCapture.h"
#include "engine/NextFrame.h"
#include "engine/TestLoop.h"

namespace engine {
namespace {

Task<int> AfterDelay(double seconds, int value) {
  co_await Delay(seconds);
  co_return value;
}

Task<int> FailAfterDelay(double seconds) {
  co_await Delay(seconds);
  throw std::runtime_error("work failed");
}

// The loop is a member so that it outlives the Tasks and lambdas local to a test body.
class TaskTest : public ::testing::Test {
 protected:
  TestLoop loop;
};

TEST_F(TaskTest, StartsAtOnceAndRunsToFirstSuspension) {
  int reached = 0;
  // The coroutine reaches captures through the lambda object, not through a copy in its frame, so
  // the lambda needs a name that lives until the coroutine ends.
  auto body = [&reached]() -> Task<> {
    reached = 1;
    co_await NextFrame();
    reached = 2;
  };
  Task<> task = body();
  EXPECT_EQ(reached, 1);
  EXPECT_FALSE(task.IsDone());
  loop.Step();
  EXPECT_EQ(reached, 2);
  EXPECT_TRUE(task.IsDone());
}

TEST_F(TaskTest, AwaitingCodeResumesFromTheFrameLoopWithTheResult) {
  int result = 0;
  auto outer = [&result]() -> Task<> { result = co_await AfterDelay(1.0, 42); };
  Task<> task = outer();
  loop.Step(0.5);
  EXPECT_EQ(result, 0);
  // Brings the total to 1.0 seconds. The delay ends, AfterDelay posts its awaiter, and that
  // awaiter runs, all within this one step.
  loop.Step(0.5);
  EXPECT_EQ(result, 42);
  EXPECT_TRUE(task.IsDone());
}

// The leaf gives 1, middle makes it 2 and top 3. Each finish posts the next coroutine, so the loop
// has to run handles that are posted while it is resuming others.
TEST_F(TaskTest, ChainOfAwaitsFinishesInTheFrameTheLeafResumes) {
  auto middle = []() -> Task<int> { co_return 1 + co_await AfterDelay(0.1, 1); };
  auto top = [&middle]() -> Task<int> { co_return 1 + co_await middle(); };
  Task<int> task = top();
  loop.Step(0.1);
  ASSERT_TRUE(task.IsDone());
  EXPECT_EQ(task.Result(), 3);
}

TEST_F(TaskTest, ExceptionReachesTheAwaitingCode) {
  std::string caught;
  auto outer = [&caught]() -> Task<> {
    try {
      co_await FailAfterDelay(0.2);
    } catch (const std::runtime_error& error) {
      caught = error.what();
    }
  };
  Task<> task = outer();
  loop.Frames(20);
  EXPECT_EQ(caught, "work failed");
  // The exception was caught inside outer, whose own task therefore ended normally.
  EXPECT_FALSE(task.HasFailed());
}

TEST_F(TaskTest, ResultRethrowsAndSynchronousCompletionNeedsNoFrame) {
  Task<int> done = FromResult(7);
  ASSERT_TRUE(done.IsDone());
  EXPECT_EQ(done.Result(), 7);
  // A delay of 0 is expected not to suspend, so the exception is already stored when the call
  // returns.
  Task<int> failing = FailAfterDelay(0);
  ASSERT_TRUE(failing.IsDone());
  EXPECT_THROW(failing.Result(), std::runtime_error);
  Task<int> pending = AfterDelay(1, 1);
  // Result refuses an unfinished task, which has no value to move out yet.
  EXPECT_THROW(pending.Result(), std::logic_error);
}

// The temporary Task is released before the error exists, so Release reports nothing and Finish
// does it later, finding no awaiter and the handle dropped.
TEST_F(TaskTest, UnobservedErrorIsLoggedOnceWhenLeftRunning) {
  LogCapture log;
  { FailAfterDelay(0.1); }  // left running, nobody awaits
  loop.Frames(10);
  EXPECT_EQ(log.Count(LogLevel::Error, "work failed"), 1);
}

TEST_F(TaskTest, LeftRunningTaskStillCompletes) {
  auto flag = std::make_shared<int>(0);
  // The pointer is a parameter, not a capture, so the frame holds its own copy.
  auto body = [](std::shared_ptr<int> out) -> Task<> {
    co_await Delay(0.5);
    *out = 1;
  };
  body(flag);
  loop.Frames(40);
  EXPECT_EQ(*flag, 1);
}

TEST_F(TaskTest, AwaitingTwiceIsAnError) {
  Task<int> shared = AfterDelay(1, 1);
  std::string second;
  auto first = [&shared]() -> Task<> { co_await shared; };
  auto again = [&shared, &second]() -> Task<> {
    try {
      co_await shared;
    } catch (const std::logic_error& error) {
      second = error.what();
    }
  };
  Task<> a = first();
  // The second await throws before it touches the stored continuation, so the first awaiter still
  // gets its result. The error is caught inside again during this call, which is why no frame is
  // needed before the check.
  Task<> b = again();
  EXPECT_EQ(second, "a Task can be awaited only once");
  loop.Frames(70);
  EXPECT_TRUE(a.IsDone());
}

TEST_F(TaskTest, NextFrameFromUpdateResumesInTheFollowingFrame) {
  struct Waiter : Component {
    int64_t resumedFrame = 0;
    bool started = false;
    Task<> Wait() {
      co_await NextFrame();
      resumedFrame = Engine::Current().time().frameCount();
    }
    void Update() override {
      // Without this guard later updates would start more waits, and they would overwrite both
      // frame numbers.
      if (!started) {
        started = true;
        startFrame = Engine::Current().time().frameCount();
        Wait();
      }
    }
    int64_t startFrame = 0;
  };
  Waiter& waiter = loop.scene().CreateObject("w").AddComponent<Waiter>();
  loop.Frames(3);
  EXPECT_EQ(waiter.resumedFrame, waiter.startFrame + 1);
}

TEST_F(TaskTest, ScaledDelayStopsWhileTimeScaleIsZero) {
  bool scaledDone = false;
  bool unscaledDone = false;
  auto scaled = [&scaledDone]() -> Task<> {
    co_await Delay(1, TimeKind::Scaled);
    scaledDone = true;
  };
  auto unscaled = [&unscaledDone]() -> Task<> {
    co_await Delay(1);
    unscaledDone = true;
  };
  loop.Step();
  loop.engine().time().SetTimeScale(0);
  scaled();
  unscaled();
  // Five frames of 0.5 pass 2.5 seconds of unscaled time but none of scaled time. The three frames
  // after the scale returns to 1 add 1.5 scaled seconds, enough for the delay of 1.
  loop.Frames(5, 0.5);
  EXPECT_TRUE(unscaledDone);
  EXPECT_FALSE(scaledDone);
  loop.engine().time().SetTimeScale(1);
  loop.Frames(3, 0.5);
  EXPECT_TRUE(scaledDone);
}

// A component whose member coroutine writes into itself after a wait: resumed
// after the component is freed, the sanitizer build would report a use after free.
class Worker : public Component {
 public:
  // The counter is shared so that the test can read it after the component is freed.
  explicit Worker(std::shared_ptr<int> resumed) : resumed_(std::move(resumed)) {}
  Task<int> Work() {
    co_await Delay(1);
    ++steps_;
    *resumed_ += 1;
    co_return steps_;
  }

 private:
  std::shared_ptr<int> resumed_;
  int steps_ = 0;
};

TEST_F(TaskTest, DestroyedOwnersCoroutineNeverResumes) {
  auto resumed = std::make_shared<int>(0);
  GameObject& object = loop.scene().CreateObject("worker");
  Worker& worker = object.AddComponent<Worker>(resumed);
  Task<int> task = worker.Work();
  loop.Step(0.5);
  object.Destroy();
  loop.Step(0.1);  // object freed at the end of this frame
  // Runs 5 seconds, well past the delay of 1, so the wait does come due. Instead of resuming, the
  // frame is destroyed, and its promise stores TaskAbandoned and marks the task done.
  loop.Frames(10, 0.5);
  EXPECT_EQ(*resumed, 0);
  ASSERT_TRUE(task.IsDone());
  EXPECT_THROW(task.Result(), TaskAbandoned);
}

TEST_F(TaskTest, AwaiterOfAbandonedTaskLearnsItAndAbandonedAwaiterStops) {
  auto resumed = std::make_shared<int>(0);
  GameObject& object = loop.scene().CreateObject("worker");
  Worker& worker = object.AddComponent<Worker>(resumed);
  bool sawAbandoned = false;
  auto watcher = [&sawAbandoned](Task<int> inner) -> Task<> {
    try {
      co_await inner;
    } catch (const TaskAbandoned&) {
      sawAbandoned = true;
    }
  };
  // The inner Task moves into the watcher's frame. The watcher does not belong to the component,
  // so it is still there to be resumed with the error.
  Task<> watching = watcher(worker.Work());
  object.Destroy();
  loop.Frames(100);
  EXPECT_TRUE(sawAbandoned);
  EXPECT_TRUE(watching.IsDone());
  EXPECT_EQ(*resumed, 0);
}

// An unowned helper that polls a condition every frame, like the app's waits.
Task<> PollUntil(std::function<bool()> done) {
  // Tested before the first wait: the condition is polled once inside the call, and one that
  // already holds costs no frame.
  while (!done())
    co_await NextFrame();
}

class Poller : public Component {
 public:
  int polls = 0;
  Task<> WaitForever() {
    co_await PollUntil([this] {
      ++polls;  // a poll after the component is freed would be a use after free
      return false;
    });
  }
};

TEST_F(TaskTest, UnownedHelperStopsWithTheCoroutineAwaitingIt) {
  GameObject& object = loop.scene().CreateObject("poller");
  Poller& poller = object.AddComponent<Poller>();
  poller.WaitForever();
  loop.Frames(3);
  // One poll inside the call and one in each of the 3 frames.
  EXPECT_EQ(poller.polls, 4);
  object.Destroy();
  loop.Frames(5);  // the helper is abandoned at its next resumption
  EXPECT_EQ(loop.engine().scheduler().WaitingCount(), 0u);
}

TEST_F(TaskTest, UnownedHelperLeftRunningOutlivesItsStarter) {
  int polls = 0;
  auto start = [&polls](Poller&) -> Task<> {
    // With no awaiter the helper takes no owner from start, so destroying the object does not stop
    // it. It polls once here and four times in later frames, then ends at 5.
    PollUntil([&polls] { return ++polls >= 5; });  // not awaited
    co_return;
  };
  GameObject& object = loop.scene().CreateObject("poller");
  start(object.AddComponent<Poller>());
  object.Destroy();
  loop.Frames(10);
  EXPECT_EQ(polls, 5);
}

// Not a TaskTest, because the loop has to be destroyed inside the test, with the checks after it.
// The delay of 100 seconds keeps both coroutines suspended until then.
TEST(TaskTeardown, EngineTeardownAbandonsWaitingCoroutinesWithoutLeaks) {
  auto resumed = std::make_shared<int>(0);
  bool awaiterSawAbandoned = false;
  {
    TestLoop loop;
    auto waiter = [](std::shared_ptr<int> out) -> Task<> {
      co_await Delay(100);
      *out = 1;
    };
    auto awaiter = [&awaiterSawAbandoned](Task<> inner) -> Task<> {
      try {
        co_await inner;
      } catch (const TaskAbandoned&) {
        awaiterSawAbandoned = true;
      }
    };
    awaiter(waiter(resumed));
    loop.Step();
  }
  EXPECT_EQ(*resumed, 0);
  // The awaiting frame is destroyed at teardown too, not resumed.
  EXPECT_FALSE(awaiterSawAbandoned);
}

}  // namespace
}  // namespace engine
