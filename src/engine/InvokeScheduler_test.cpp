/*
 * Drives the scheduler through the Invoke methods of a component, while a TestLoop advances time
 * in fixed steps. The fixture gives each test a new scene with one object and one Ticker, and the
 * actions count or record their runs so that a test can check when, how often and in what order
 * they ran.
 */
#include "engine/InvokeScheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ClassRegistry.h"
#include "engine/TestLoop.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class Ticker : public Component {
 public:
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping"); }
};

class InvokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClassRegistry::Register<Ticker>("Ticker").Method("Ping", &Ticker::Ping);
    object = &loop.scene().CreateObject("t");
    ticker = &object->AddComponent<Ticker>();
  }
  TestLoop loop;
  GameObject* object = nullptr;
  Ticker* ticker = nullptr;
};

TEST_F(InvokeTest, DelayedCallRunsOnceWhenDue) {
  int runs = 0;
  ticker->Invoke([&runs] { ++runs; }, 1.0);
  // Nine steps make 0.9 s, short of the delay; five more pass 1.0 with room for rounding in the
  // summed steps.
  loop.Frames(9, 0.1);
  EXPECT_EQ(runs, 0);
  loop.Frames(5, 0.1);
  EXPECT_EQ(runs, 1);
}

TEST_F(InvokeTest, RepeatingCallKeepsItsRateAndStopsWhenCancelled) {
  int runs = 0;
  InvokeId id = ticker->InvokeRepeating([&runs] { ++runs; }, 0.0, 1.0);
  loop.Frames(35, 0.1);  // t = 3.5: ran at 0, 1, 2, 3
  EXPECT_EQ(runs, 4);
  ticker->CancelInvoke(id);
  loop.Frames(30, 0.1);
  EXPECT_EQ(runs, 4);
  EXPECT_FALSE(ticker->IsInvoking());
}

TEST_F(InvokeTest, CancelInvokeDropsEveryPendingCallOfThatComponentOnly) {
  Ticker& other = loop.scene().CreateObject("o").AddComponent<Ticker>();
  int mine = 0;
  int theirs = 0;
  ticker->Invoke([&mine] { ++mine; }, 0.5);
  ticker->InvokeRepeating([&mine] { ++mine; }, 0.5, 0.5);
  other.Invoke([&theirs] { ++theirs; }, 0.5);
  EXPECT_TRUE(ticker->IsInvoking());
  ticker->CancelInvoke();
  // Two seconds would be enough for the single call and several repeats, had they survived.
  loop.Frames(20, 0.1);
  EXPECT_EQ(mine, 0);
  EXPECT_EQ(theirs, 1);
}

TEST_F(InvokeTest, CallsOfDestroyedComponentNeverRun) {
  int runs = 0;
  ticker->Invoke([&runs] { ++runs; }, 0.5);
  object->Destroy();
  loop.Frames(20, 0.1);
  EXPECT_EQ(runs, 0);
  // The entry must be gone from the list, not just skipped.
  EXPECT_EQ(loop.engine().invokes().size(), 0u);
}

TEST_F(InvokeTest, CallsRunOnInactiveObjectsAndFreezeWithTimeScaleZero) {
  int runs = 0;
  object->SetActive(false);
  ticker->Invoke([&runs] { ++runs; }, 0.5);
  loop.engine().time().SetTimeScale(0);
  // These frames add no scaled time, so the whole 0.5 s is still to wait when the scale returns to
  // 1.
  loop.Frames(20, 0.1);
  EXPECT_EQ(runs, 0);
  loop.engine().time().SetTimeScale(1);
  loop.Frames(6, 0.1);
  EXPECT_EQ(runs, 1);
}

TEST_F(InvokeTest, InvokeByNameCallsTheRegisteredMethod) {
  ticker->Invoke("Ping", 0.2);
  // An unknown name fails when the call is scheduled, not when it falls due.
  EXPECT_THROW(ticker->Invoke("Nope", 0.2), std::invalid_argument);
  loop.Frames(5, 0.1);
  EXPECT_THAT(ticker->calls, ElementsAre("Ping"));
}

TEST_F(InvokeTest, DueCallsRunInDueOrder) {
  std::vector<int> order;
  ticker->Invoke([&order] { order.push_back(2); }, 0.3);
  ticker->Invoke([&order] { order.push_back(1); }, 0.2);
  ticker->Invoke([&order] { order.push_back(3); }, 0.3);
  // One long step makes all three due in the same frame: 0.2 goes first although it was added
  // second, and the two at 0.3 keep their scheduling order.
  loop.Step(1.0);
  EXPECT_THAT(order, ElementsAre(1, 2, 3));
}

}  // namespace
}  // namespace engine
