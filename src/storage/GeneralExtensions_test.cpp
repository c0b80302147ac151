/*
 * Checks the map helpers and the deep copy made on a worker. Copy tests run a loop until the task
 * ends, because the worker's result comes back through it.
 */
#include "storage/GeneralExtensions.h"

#include <gtest/gtest.h>

#include "engine/LogCapture.h"
#include "engine/TestLoop.h"
#include "storage/TestUnit.h"

namespace storage {
namespace {

TEST(GeneralExtensions, MapHelpers) {
  std::map<std::string, int> map;
  EXPECT_EQ(GeneralExtensions::Set(map, "a", 1), 1);
  // The key exists, so 2 replaces 1 and the map keeps a single entry.
  EXPECT_EQ(GeneralExtensions::Insert(map, "a", 2), 2);
  EXPECT_EQ(GeneralExtensions::Get(map, std::string("a"), 9), 2);
  EXPECT_EQ(GeneralExtensions::Get(map, std::string("b"), 9), 9);
  EXPECT_EQ(GeneralExtensions::TryGet(map, std::string("b")), 0);
  const auto pairs = GeneralExtensions::ToNameValueCollection({{"x", "1"}, {"y", "2"}});
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[1], (std::pair<std::string, std::string>("y", "2")));
}

TEST(GeneralExtensions, CopyIsDeepAndTakenWhenCalled) {
  engine::TestLoop loop;
  auto test = std::make_shared<TestUnit>();
  test->name = "Asıl";
  test->questions.push_back(std::make_shared<Question>());
  // The snapshot must be taken during this call, since the loop has not run when the name changes.
  auto copying = GeneralExtensions::Copy(test);
  test->name = "Sonradan";  // changed after the call: the copy keeps the old value
  ASSERT_TRUE(loop.RunUntilWorkDone([&] { return copying.IsDone(); }));
  auto copy = copying.Result();
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ((*copy)->name, "Asıl");
  // A different Question pointer shows that nested records were copied, not shared.
  EXPECT_NE((*copy)->questions[0], test->questions[0]);
}

TEST(GeneralExtensions, CopyOfSomethingThatCannotBeWrittenYieldsNothing) {
  engine::TestLoop loop;
  engine::LogCapture log;
  auto test = std::make_shared<TestUnit>();
  test->name = std::string("\xff\xfe");  // not UTF-8: the writer refuses it
  auto copying = GeneralExtensions::Copy(test);
  ASSERT_TRUE(loop.RunUntilWorkDone([&] { return copying.IsDone(); }));
  // The writer's exception is caught on the worker, so Result() gives an empty optional instead of
  // throwing.
  EXPECT_FALSE(copying.Result().has_value());
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Can't serialize this object."), 1);
}

}  // namespace
}  // namespace storage
