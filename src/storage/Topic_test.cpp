/*
 * Pins the keys to fixed numbers, so that a change to the hash shows up as a failure. The other
 * tests cover when an id is filled in and where a name ends.
 */
#include "storage/Topic.h"

#include <gtest/gtest.h>

namespace storage {
namespace {

TEST(TopicIdentity, KeysFromNames) {
  EXPECT_EQ(Topic::NameHash("abc"), 1099313834);
  Topic topic;
  topic.name = "abc";
  // 1099313834 has bit 3 set, so flipping it takes 8 away.
  EXPECT_EQ(topic.GetUniqueId(true), 1099313826);
  EXPECT_EQ(topic.GetUniqueId(false), 1099313834);
  topic.fromDatabase = true;
  EXPECT_EQ(topic.GetUniqueId(false), static_cast<int32_t>((1099313834u << 1) ^ 0x35u));
  // Names differing only in case or in a Turkish letter have different keys.
  Topic upper;
  upper.name = "ABC";
  EXPECT_NE(upper.GetUniqueId(true), 1099313826);
  Topic turkish;
  turkish.name = "ışık";
  Topic plain;
  plain.name = "isik";
  EXPECT_NE(turkish.GetUniqueId(true), plain.GetUniqueId(true));
}

TEST(TopicIdentity, CheckIdOnlyFillsAMissingId) {
  Topic topic;
  topic.name = "abc";
  topic.CheckId(true);
  EXPECT_EQ(topic.id, 1099313826);
  topic.id = 42;
  topic.CheckId(true);
  EXPECT_EQ(topic.id, 42);
}

TEST(TopicIdentity, EmptyNameAndEmbeddedNulHashLikeTheEmptyText) {
  const int32_t empty = Topic::NameHash("");
  EXPECT_EQ(empty, static_cast<int32_t>(5381u + 5381u * 1566083941u));
  // The explicit length keeps the NUL inside the view; a plain literal would end there and only
  // test the empty text again.
  EXPECT_EQ(Topic::NameHash(std::string_view("\0xyz", 4)), empty);
}

}  // namespace
}  // namespace storage
