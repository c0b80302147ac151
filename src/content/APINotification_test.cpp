/*
 * Checks the kind over a table of context, picture and test text, then one conversion to a flash
 * card. Each table row runs as a test case of its own, with a fresh record.
 */
#include "content/APINotification.h"

#include <gtest/gtest.h>

namespace content {
namespace {

using Type = APINotification::Type;

struct KindCase {
  const char* context;
  const char* bigPicture;
  const char* test;
  Type expected;
};

class APINotificationKind : public ::testing::TestWithParam<KindCase> {};

// Rows that differ only in the test text expect the same kind: "Lale Devri" without a picture is a
// Flashcard with test empty and with "[{}]".
TEST_P(APINotificationKind, FollowsContextAndPictureOnly) {
  APINotification n;
  n.context = GetParam().context;
  n.bigPicture = GetParam().bigPicture;
  n.test = GetParam().test;
  EXPECT_EQ(n.type(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, APINotificationKind,
    ::testing::Values(KindCase{"Lale Devri", "", "", Type::Flashcard},
                      KindCase{"Lale Devri", "kart.jpg", "", Type::FlashcardWithBigPicture},
                      KindCase{"", "", "[]", Type::Test},
                      KindCase{"", "test.jpg", "[]", Type::TestWithBigPicture},
                      // A filled `test` does not make a flash card notification a test.
                      KindCase{"Lale Devri", "", "[{}]", Type::Flashcard},
                      KindCase{"Lale Devri", "kart.jpg", "[{}]", Type::FlashcardWithBigPicture},
                      // Nothing at all still reads as a test.
                      KindCase{"", "", "", Type::Test},
                      // A single space is not empty.
                      KindCase{" ", " ", "", Type::FlashcardWithBigPicture}));

TEST(APINotification, ToFlashCardFilesTheCardUnderTheTopic) {
  APINotification n;
  n.id = 55;
  n.title = "Günün kartı";
  n.bigPicture = "kart55.jpg";
  n.context = "Lale Devri 1718-1730";
  // Filled on purpose: the conversion must work from context and bigPicture whatever stands here.
  n.test = "ignored";
  storage::Topic topic;
  // A negative id has to reach the card's topic reference unchanged.
  topic.id = -812;
  topic.name = "Kaydettiklerim";

  const auto card = n.ToFlashCard(topic);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->id, 55);
  EXPECT_EQ(card->text, "Lale Devri 1718-1730");
  EXPECT_EQ(card->image, "kart55.jpg");
  // The notification has no source to copy, so the card's source stays empty.
  EXPECT_EQ(card->source, "");
  ASSERT_NE(card->topic, nullptr);
  EXPECT_EQ(card->topic->id, -812);
  // Each card gets its own topic reference.
  EXPECT_NE(n.ToFlashCard(topic)->topic, card->topic);
}

}  // namespace
}  // namespace content
