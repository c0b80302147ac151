/*
 * Checks the newest-wins rule of the controller base and the defaults and log-out behaviour of the
 * GameData record. The singleton tests add a small controller class to scene objects and compare
 * the registered instance with the object expected to survive. The record test needs no scene and
 * so runs without the fixture.
 */
#include "core/Singleton.h"

#include <gtest/gtest.h>

#include "core/GameData.h"
#include "engine/TestLoop.h"

namespace core {
namespace {

class Registry : public Singleton<Registry> {};

class SingletonTest : public ::testing::Test {
 protected:
  engine::TestLoop loop;
};

TEST_F(SingletonTest, NewestObjectWinsAndTheEarlierOneIsDestroyed) {
  engine::GameObject& first = loop.scene().CreateObject("first");
  Registry& a = first.AddComponent<Registry>();
  EXPECT_EQ(Registry::instance(), &a);
  engine::GameObject& second = loop.scene().CreateObject("second");
  Registry& b = second.AddComponent<Registry>();
  EXPECT_EQ(Registry::instance(), &b);
  EXPECT_FALSE(first.IsAlive());
  // The first object already reports itself not alive before this frame; the root count is read
  // only once the frame has passed.
  loop.Step();
  EXPECT_EQ(loop.scene().roots().size(), 1u);
  EXPECT_EQ(Registry::instance(), &b);
}

TEST_F(SingletonTest, DestroyedInstanceCountsAsMissing) {
  engine::GameObject& object = loop.scene().CreateObject("only");
  object.AddComponent<Registry>();
  object.Destroy();
  EXPECT_EQ(Registry::instance(), nullptr);
  // For the same missing instance, the pointer form returns null while the reference form has
  // nothing to return and throws.
  EXPECT_THROW(Registry::Instance(), std::logic_error);
}

TEST(GameDataRecord, NewRecordAndLogOut) {
  GameData data;
  EXPECT_FALSE(data.isLoginedOnce);
  EXPECT_EQ(data.lastBackupDate, DateTime::MinValue());
  EXPECT_EQ(data.kvkkState, KVKKState::None);
  data.isLoginedOnce = true;
  data.email = "ogrenci@pusulam.com";
  data.firebaseId = "abc";
  data.lastExamId = 4;
  data.LogOut();
  EXPECT_FALSE(data.isLoginedOnce);
  EXPECT_EQ(data.email, "");
  EXPECT_EQ(data.firebaseId, "abc");  // only the e-mail and the flag change
  EXPECT_EQ(data.lastExamId, 4);
}

}  // namespace
}  // namespace core
