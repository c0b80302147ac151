/*
 * Checks how card list text becomes cards and topics, and which input is refused. Fixed ids pin
 * the name hash together with the seeded draw; some of them return as card and topic ids in the
 * later tests, so a change to either step shows up in several places.
 */
#include "content/BuiltInCards.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/JsonError.h"

namespace content {
namespace {

using ::testing::HasSubstr;

TEST(BuiltInCards, IdsDependOnTheNameOnly) {
  // Drawn with the reference generator seeded with the name hash of Topic.
  EXPECT_EQ(BuiltInCards::DrawId("abc"), 861537);
  EXPECT_EQ(BuiltInCards::DrawId("Osmanlı Tarihi"), 168721);
  EXPECT_EQ(BuiltInCards::DrawId("Lale Devri 1718-1730"), 103715);
  EXPECT_EQ(BuiltInCards::DrawId(""), 233621);
  EXPECT_EQ(BuiltInCards::DrawId("Tanzimat Fermanı"), 282519);  // a negative hash
  // These names have no pinned id and check just the range, whose top is 999998 because the draw
  // excludes its upper bound.
  for (const char* name : {"a", "b", "ğ", "Çok uzun bir kart metni, iki satırlık."}) {
    const int32_t id = BuiltInCards::DrawId(name);
    EXPECT_GE(id, 100000) << name;
    EXPECT_LE(id, 999998) << name;
  }
}

TEST(BuiltInCards, ACardListFileGivesOneCardPerEntry) {
  // Keys match whatever their case, as the second entry shows, and a missing source becomes an
  // empty string.
  const auto cards = BuiltInCards::Cards(R"([
    {"word": "Lale Devri 1718-1730", "source": "Osmanlı Tarihi"},
    {"Word": "Tanzimat Fermanı", "SOURCE": "1839"},
    {"word": "Kaynaksız kart"}])");
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_EQ(cards[0]->text, "Lale Devri 1718-1730");
  EXPECT_EQ(cards[0]->source, "Osmanlı Tarihi");
  EXPECT_EQ(cards[0]->id, 103715);
  EXPECT_EQ(cards[0]->image, "");
  EXPECT_EQ(cards[0]->topic, nullptr);
  EXPECT_EQ(cards[1]->text, "Tanzimat Fermanı");
  EXPECT_EQ(cards[1]->source, "1839");
  EXPECT_EQ(cards[1]->id, 282519);
  EXPECT_EQ(cards[2]->source, "");
  EXPECT_TRUE(BuiltInCards::Cards("[]").empty());
  // A file saved with a byte order mark reads the same.
  EXPECT_EQ(BuiltInCards::Cards("\xEF\xBB\xBF[{\"word\": \"abc\"}]")[0]->id, 861537);
}

TEST(BuiltInCards, ATopicNamedByItsFile) {
  const auto topic = BuiltInCards::MakeTopic("Osmanlı Tarihi");
  EXPECT_EQ(topic->name, "Osmanlı Tarihi");
  EXPECT_TRUE(topic->fromDatabase);
  EXPECT_EQ(topic->id, 168721);
  EXPECT_TRUE(topic->flashCards.empty());
  EXPECT_EQ(topic->flashCardCount, 0);
}

TEST(BuiltInCards, AFileThatIsNoCardListFails) {
  // Covers empty text, an object in place of the array, a wrong value type, a null and a bare
  // string as entries, cut-off JSON and text that is not JSON.
  for (const char* text : {"", "{\"word\": \"x\"}", "[{\"word\": 1}]", "[null]", "[\"x\"]",
                           "[{\"word\": \"a\"},", "word;source\nx;y"}) {
    EXPECT_THROW(BuiltInCards::Cards(text), JsonError) << text;
  }
  try {
    (void)BuiltInCards::Cards(R"([{"word": "a"}, {"word": "b", "source": false}])");
    FAIL();
  } catch (const JsonError& error) {
    // The index counts from zero, so [1] is the second entry; the first one is valid.
    EXPECT_THAT(error.what(), HasSubstr("[1] AdditionalFlashCard.source"));
  }
}

}  // namespace
}  // namespace content
