/*
 * Copies a save whose playlist holds one video twice plus a null, and whose two flash cards share
 * one topic. The copy must consist of new records with the same sharing, keep nulls and plain
 * values, and stay as it was when the original changes.
 */
#include "storage/RecordCopy.h"

#include <gtest/gtest.h>

#include "storage/PlayGamesSave.h"

namespace storage {
namespace {

TEST(RecordCopy, IsDeepAndKeepsSharing) {
  PlayGamesSave save;
  auto video = std::make_shared<VideoData>(VideoData{"Ders", "v1", "not", false});
  save.playlistDatas.push_back(
      std::make_shared<PlaylistData>(PlaylistData{"PL", {video, video, nullptr}}));
  auto topic = std::make_shared<Topic>();
  topic->loadedPages = {1, 4};
  auto cardTopic = std::make_shared<FlashCardTopic>(FlashCardTopic{3});
  topic->flashCards = {std::make_shared<FlashCard>(FlashCard{cardTopic, 1, "a", "", ""}),
                       std::make_shared<FlashCard>(FlashCard{cardTopic, 2, "b", "", ""})};
  save.personalTopics.push_back(topic);
  save.lastExamId = 8;

  PlayGamesSave copy = RecordCopy::Of(save);
  const auto& videos = copy.playlistDatas.at(0)->videoDatas;
  ASSERT_EQ(videos.size(), 3u);
  EXPECT_NE(videos[0], video);      // a new record...
  EXPECT_EQ(videos[0], videos[1]);  // ...still shared where the original was
  EXPECT_EQ(videos[2], nullptr);
  EXPECT_NE(copy.playlistDatas[0], save.playlistDatas[0]);
  const auto& cards = copy.personalTopics.at(0)->flashCards;
  EXPECT_EQ(cards[0]->topic, cards[1]->topic);
  EXPECT_NE(cards[0]->topic, cardTopic);
  EXPECT_EQ(copy.personalTopics[0]->loadedPages, topic->loadedPages);
  EXPECT_EQ(copy.lastExamId, 8);

  // Had the copy kept the original's pointer, this edit would show through it; the copied note
  // must still read "not".
  video->note = "changed after the copy";
  EXPECT_EQ(videos[0]->note, "not");
}

}  // namespace
}  // namespace storage
