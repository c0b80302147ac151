/*
 * Checks the polling waits on a clock that moves only when a test runs frames, so the number of
 * condition calls can be worked out exactly. A wait makes its first test as soon as it is called;
 * later tests follow as frames carry the clock past each delay. Results and errors are read from
 * the finished task.
 */
#include "core/Wait.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/TestLoop.h"

namespace core {
namespace {

class WaitTest : public ::testing::Test {
 protected:
  engine::TestLoop loop;
};

TEST_F(WaitTest, WhileWithFalseConditionEndsAtOnceWithFalse) {
  auto task = Wait::While([] { return false; });
  ASSERT_TRUE(task.IsDone());
  EXPECT_FALSE(task.Result());
}

TEST_F(WaitTest, EachLoopTrueOnFirstCallEndsWithTrueAfterOneConditionTest) {
  int conditionCalls = 0;
  auto task = Wait::While(
      [&] {
        ++conditionCalls;
        return true;
      },
      [] { return true; });
  ASSERT_TRUE(task.IsDone());
  EXPECT_TRUE(task.Result());
  EXPECT_EQ(conditionCalls, 1);
}

TEST_F(WaitTest, WhilePollsAtItsDelayUntilTheConditionTurns) {
  int calls = 0;
  bool keepWaiting = true;
  auto task = Wait::While([&] {
    ++calls;
    return keepWaiting;
  });
  loop.Frames(10, 0.05);  // 500 ms: tests at 0, 200, 400
  EXPECT_EQ(calls, 3);
  keepWaiting = false;
  // Four frames of 50 ms move the clock from 500 to 700 ms, past the test due at 600, so exactly
  // one more call is made.
  loop.Frames(4, 0.05);
  ASSERT_TRUE(task.IsDone());
  EXPECT_FALSE(task.Result());
  EXPECT_EQ(calls, 4);
}

TEST_F(WaitTest, ThrowingConditionEndsTheWaitWithItsError) {
  int calls = 0;
  auto task = Wait::While([&]() -> bool {
    // The second call comes after the default 200 ms delay, well within the 1 s run below.
    if (++calls == 2) throw std::runtime_error("cannot tell");
    return true;
  });
  loop.Frames(20, 0.05);
  ASSERT_TRUE(task.IsDone());
  EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST_F(WaitTest, SecondsWaitsTheGivenTimeCutToWholeMilliseconds) {
  auto quarter = Wait::Seconds(0.25f);
  loop.Step(0.2495);
  EXPECT_FALSE(quarter.IsDone());
  // 249.5 ms was still short of the 250 ms delay; this half millisecond completes it.
  loop.Step(0.0005);
  EXPECT_TRUE(quarter.IsDone());

  auto tiny = Wait::Seconds(0.0009f);  // cut to 0 ms: no wait at all
  EXPECT_TRUE(tiny.IsDone());
}

TEST_F(WaitTest, WaitsRunWhileTimeScaleIsZero) {
  loop.engine().time().SetTimeScale(0);
  auto task = Wait::Seconds(1);
  loop.Frames(11, 0.1);
  EXPECT_TRUE(task.IsDone());
}

TEST_F(WaitTest, WhileNullWaitsForAValue) {
  std::unique_ptr<int> value;
  std::optional<int> maybe;
  auto pointerWait = Wait::WhileNull([&] { return value.get(); });
  auto optionalWait = Wait::WhileNull([&] { return maybe; });
  loop.Frames(4, 0.025);
  EXPECT_FALSE(pointerWait.IsDone());
  value = std::make_unique<int>(1);
  maybe = 0;  // a present zero counts as a value
  loop.Frames(2, 0.025);
  EXPECT_TRUE(pointerWait.IsDone());
  EXPECT_TRUE(optionalWait.IsDone());
}

TEST_F(WaitTest, WhileEmptyWaitsForElementsAndEndsAtOnceWithoutAList) {
  std::vector<int> list;
  auto noList = Wait::WhileEmpty([]() -> const std::vector<int>* { return nullptr; });
  EXPECT_TRUE(noList.IsDone());
  auto waiting = Wait::WhileEmpty([&] { return &list; });
  // Half a second covers several 200 ms polls, each of which finds the list present but empty.
  loop.Frames(5, 0.1);
  EXPECT_FALSE(waiting.IsDone());
  list.push_back(1);
  // 300 ms is longer than one delay, so at least one poll sees the new element.
  loop.Frames(3, 0.1);
  EXPECT_TRUE(waiting.IsDone());
}

TEST_F(WaitTest, ZeroDelayPollsOncePerFrame) {
  int calls = 0;
  auto task = Wait::While([&] { return ++calls < 100; }, {}, 0);
  loop.Frames(3);
  // One test when the wait is called and one in each of the three frames.
  EXPECT_EQ(calls, 4);
  EXPECT_FALSE(task.IsDone());
}

}  // namespace
}  // namespace core
