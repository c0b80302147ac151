/*
 * Runs real worker threads against a frame loop on a manual clock. Tests start work with
 * WorkAsync, keep the returned tasks and run frames until they are done, since a result is only
 * picked up by a poll in a later frame. They cover matching results to items, the thread limit,
 * errors, result types and an awaiter that goes away early.
 */
#include "core/TaskController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <stdexcept>
#include <thread>

#include "engine/LogCapture.h"
#include "engine/TestLoop.h"

namespace core {
namespace {

class TaskControllerTest : public ::testing::Test {
 protected:
  // Runs frames (on the manual clock) until every task is done.
  template <class T>
  void Finish(std::vector<engine::Task<T>>& tasks) {
    ASSERT_TRUE(loop.RunUntilWorkDone([&] {
      for (auto& t : tasks) {
        if (!t.IsDone()) return false;
      }
      return true;
    })) << "work items never completed";
  }

  engine::TestLoop loop;
};

TEST_F(TaskControllerTest, TenItemsInOneFrameEachGetTheirOwnResult) {
  std::vector<engine::Task<int>> tasks;
  for (int i = 0; i < 10; ++i) {
    tasks.push_back(TaskController::WorkAsync([i] {
      // Earlier items sleep longer (item 0 for 1000 µs, item 9 for 100 µs), so a result matched by
      // finishing order instead of id could show up as a wrong square.
      std::this_thread::sleep_for(std::chrono::microseconds(100 * (10 - i)));
      return i * i;
    }));
  }
  Finish(tasks);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(tasks[i].Result(), i * i);
}

TEST_F(TaskControllerTest, WorkRunsOffTheMainThreadOnAtMostTwoThreads) {
  std::mutex mutex;
  std::set<std::thread::id> threads;
  std::vector<engine::Task<bool>> tasks;
  for (int i = 0; i < 20; ++i) {
    tasks.push_back(TaskController::WorkAsync([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // Both workers may insert at once, so the set needs its own lock.
      std::lock_guard lock(mutex);
      threads.insert(std::this_thread::get_id());
      return engine::MainThread::IsCurrent();
    }));
  }
  Finish(tasks);
  for (auto& t : tasks)
    EXPECT_FALSE(t.Result());
  // An upper bound rather than an exact count, because one worker may take all the queued items in
  // a single batch.
  EXPECT_LE(threads.size(), 2u);
  EXPECT_FALSE(threads.contains(std::this_thread::get_id()));
}

TEST_F(TaskControllerTest, FailingItemReachesItsAwaiterAndLaterItemsStillComplete) {
  engine::LogCapture log;
  std::string caught;
  // The coroutine reads its capture through this lambda object, so the lambda is kept in a named
  // variable that outlives the task.
  auto awaitFailure = [&caught]() -> engine::Task<> {
    try {
      co_await TaskController::WorkAsync([]() -> int { throw std::out_of_range("no such unit"); });
    } catch (const std::out_of_range& error) {
      caught = error.what();
    }
  };
  std::vector<engine::Task<>> failing;
  failing.push_back(awaitFailure());
  std::vector<engine::Task<int>> after;
  for (int i = 0; i < 3; ++i)
    after.push_back(TaskController::WorkAsync([i] { return i; }));
  Finish(failing);
  Finish(after);
  EXPECT_EQ(caught, "no such unit");
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(after[i].Result(), i);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "std::out_of_range: no such unit"), 1);
}

TEST_F(TaskControllerTest, ResultArrivesInALaterFrameNeverTheSameOne) {
  const int64_t before = loop.engine().time().frameCount();
  auto task = TaskController::WorkAsync([] { return 5; });
  // Holds even if the worker has already finished, because WorkAsync waits for the next frame
  // before its first poll.
  EXPECT_FALSE(task.IsDone());
  std::vector<engine::Task<int>> tasks;
  tasks.push_back(std::move(task));
  Finish(tasks);
  EXPECT_GT(loop.engine().time().frameCount(), before);
  EXPECT_EQ(tasks[0].Result(), 5);
}

TEST_F(TaskControllerTest, MoveOnlyAndVoidResults) {
  // A unique_ptr cannot be copied, so this compiles only while the result is moved the whole way
  // from the work function to the task.
  auto moveOnly = TaskController::WorkAsync([] { return std::make_unique<std::string>("sonuç"); });
  std::atomic<int> ran = 0;
  auto nothing = TaskController::WorkAsync([&ran] { ran = 1; });
  ASSERT_TRUE(loop.RunUntilWorkDone([&] { return moveOnly.IsDone() && nothing.IsDone(); }));
  EXPECT_EQ(*moveOnly.Result(), "sonuç");
  // Would rethrow an error from the work function; there is no value to compare.
  nothing.Result();
  EXPECT_EQ(ran, 1);
}

// A component awaiting work: destroyed before the result arrives, it never
// resumes (the sanitizer build would see a use after free), and its result
// does not stay in the result map.
class Asker : public engine::Component {
 public:
  // The gate goes from 0 (held) to 1 (released by the test) to 2 (work finished). It is shared so
  // that the work function can still use it after the component is destroyed.
  engine::Task<> Ask(std::shared_ptr<std::atomic<int>> gate) {
    result = co_await TaskController::WorkAsync([gate] {
      while (gate->load() == 0)
        std::this_thread::yield();
      gate->store(2);  // the work function has finished
      return 1;
    });
  }
  int result = 0;
};

TEST_F(TaskControllerTest, AwaiterDestroyedBeforeResultNeverResumesAndResultIsDropped) {
  auto gate = std::make_shared<std::atomic<int>>(0);
  engine::GameObject& object = loop.scene().CreateObject("asker");
  object.AddComponent<Asker>().Ask(gate);
  loop.Step();
  object.Destroy();
  loop.Frames(3);  // the waiting coroutine is abandoned at its next poll
  // The waiter is gone while the gate is still closed, so the result can only arrive after it was
  // forgotten, which is the path where Store discards it.
  EXPECT_EQ(loop.engine().scheduler().WaitingCount(), 0u);
  gate->store(1);
  ASSERT_TRUE(loop.RunUntilWorkDone([&] { return gate->load() == 2; }));
  // Storing follows right after the function returns; the result is dropped.
  EXPECT_TRUE(loop.RunUntilWorkDone(
      [] { return TaskController::Instance().StoredResultCount() == 0; }, std::chrono::seconds(2)));
}

}  // namespace
}  // namespace core
