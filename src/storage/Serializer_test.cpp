/*
 * Exercises Serializer from records to bytes and back, and looks into the graph between them where
 * the .NET layout matters. Round trips check values, nulls and sharing; the layout tests read
 * members of the graph that ToGraph returns. The error tests alter a graph or its bytes first,
 * because typed records cannot express such streams. Further tests cover the asynchronous path and
 * the Base64 helpers.
 */
#include "storage/Serializer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/GameData.h"
#include "engine/TestLoop.h"
#include "storage/NrbfArray.h"
#include "storage/PlayGamesSave.h"
#include "storage/RecordTestSamples.h"

namespace storage {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Comparing two shared_ptr entries compares addresses, so those checks prove that a record stored
// twice comes back as one object and not as two equal copies.
TEST(Serializer, PlayGamesSaveRoundTripKeepsValuesNullsAndSharing) {
  const PlayGamesSave save = SampleSave();
  const auto bytes = Serializer::Serialize(save);
  ASSERT_TRUE(bytes.has_value());
  const auto back = Serializer::DeSerialize<PlayGamesSave>(*bytes);

  EXPECT_EQ(back.lastExamId, 3);
  ASSERT_EQ(back.playlistDatas.size(), 1u);
  const auto& videos = back.playlistDatas[0]->videoDatas;
  ASSERT_EQ(videos.size(), 2u);
  EXPECT_EQ(videos[0], videos[1]);  // one shared record stays one record
  EXPECT_EQ(videos[0]->note, "notum");
  EXPECT_TRUE(videos[0]->isCompleted);

  const auto& topic = *back.personalTopics[0];
  EXPECT_EQ(topic.id, -5);
  EXPECT_THAT(topic.loadedPages, ElementsAre(0, 3, 9));
  ASSERT_EQ(topic.flashCards.size(), 2u);
  EXPECT_EQ(topic.flashCards[0]->topic, topic.flashCards[1]->topic);
  EXPECT_EQ(topic.flashCards[1]->image, "p.png");
  EXPECT_TRUE(back.personalTopics[1]->loadedPages.empty());

  const auto& test = *back.personalTests[0];
  EXPECT_EQ(test.name, "Türkçe Deneme 1");
  EXPECT_EQ(test.creationTime, save.personalTests[0]->creationTime);
  EXPECT_EQ(test.creationTime.kind(), core::DateTime::Kind::Local);
  ASSERT_EQ(test.questions.size(), 3u);
  // A null entry keeps its place in the list, so the questions after it do not move up.
  EXPECT_EQ(test.questions[1], nullptr);
  EXPECT_EQ(test.questions[0], test.questions[2]);
  EXPECT_EQ(test.questions[0]->question, "Hangisi doğrudur? Çğıöşü ÇĞİÖŞÜ");
  EXPECT_EQ(test.questions[0]->correctAnswer, QuestionAnswer::E);
  EXPECT_EQ(test.questions[0]->answers.at(QuestionAnswer::A), "Birinci");
  // An answer with empty text still has its key; at() would throw if the entry had been dropped.
  EXPECT_EQ(test.questions[0]->answers.at(QuestionAnswer::E), "");
}

// A .NET List stores its whole backing array, so _items is longer than _size: five cards need
// capacity 8, and three slots stay unused. The cards here are null pointers, which count as
// elements all the same.
TEST(Serializer, CollectionsAreWrittenAsDotNetLaysThemOut) {
  auto topic = std::make_shared<Topic>();
  topic->loadedPages = {1, 2, 3, 4};
  topic->flashCards.resize(5);
  const NrbfValue graph = Serializer::ToGraph(topic);
  const auto object = graph.AsObject();

  const auto cards = object->Get("flashCards").AsObject();
  EXPECT_EQ(cards->className(), "System.Collections.Generic.List`1[[FlashCard, " +
                                    std::string(NrbfNames::kAppLibrary) + "]]");
  EXPECT_EQ(cards->Get("_size").As<int32_t>(), 5);
  EXPECT_EQ(cards->Get("_items").AsArray()->size(), 8u);  // capacity 4 grew to 8

  const auto pages = object->Get("loadedPages").AsObject();
  EXPECT_EQ(pages->objectClass().libraryName(), NrbfNames::kSystemCore);
  EXPECT_EQ(pages->Get("Capacity").As<int32_t>(), 7);  // 3 buckets grew to 7 at the 4th
  // Version goes up by one for each page added, hence 4 for four pages.
  EXPECT_EQ(pages->Get("Version").As<int32_t>(), 4);

  const auto empty = Serializer::ToGraph(std::make_shared<Topic>()).AsObject();
  const auto emptyPages = empty->Get("loadedPages").AsObject();
  EXPECT_EQ(emptyPages->Get("Capacity").As<int32_t>(), 0);
  EXPECT_EQ(emptyPages->Find("Elements"), nullptr);  // never held an element
  // A list that never held an element has a backing array of length 0, not the first real capacity
  // of 4.
  EXPECT_EQ(empty->Get("flashCards").AsObject()->Get("_items").AsArray()->size(), 0u);
}

// The map is encoded with one entry, and then its bucket count is set to 0 in the graph. Set
// changes the object that `graph` shares, so FromGraph sees the edit and must ignore the entry.
TEST(Serializer, SetOrMapWithZeroBucketsReadsEmptyAsDotNetDoes) {
  auto question = std::make_shared<Question>();
  question->answers = {{QuestionAnswer::B, "x"}};
  NrbfValue graph = Serializer::ToGraph(question);
  graph.AsObject()->Get("answers").AsObject()->Set("HashSize", NrbfValue::Int32(0));
  EXPECT_TRUE(Serializer::FromGraph<std::shared_ptr<Question>>(graph)->answers.empty());
}

// Asking for the wrong type has to fail at the root. A list of tests read as a list of topics
// differs only in its class name, a list read as GameData is an object of another class, and a
// list read as text is no string at all.
TEST(Serializer, RootsOfOtherTypesAndBadBytesAreErrors) {
  const auto tests = Serializer::Serialize(std::vector<std::shared_ptr<TestUnit>>{SampleTest()});
  ASSERT_TRUE(tests.has_value());
  EXPECT_EQ(Serializer::DeSerialize<std::vector<std::shared_ptr<TestUnit>>>(*tests).size(), 1u);
  EXPECT_THROW(Serializer::DeSerialize<std::vector<std::shared_ptr<Topic>>>(*tests), NrbfError);
  EXPECT_THROW(Serializer::DeSerialize<core::GameData>(*tests), NrbfError);
  EXPECT_THROW(Serializer::DeSerialize<std::string>(*tests), NrbfError);

  const auto text = Serializer::Serialize(std::string("önbellek"));
  EXPECT_EQ(Serializer::DeSerialize<std::string>(*text), "önbellek");
  auto truncated = *tests;
  // Half of a valid stream starts correctly and then ends early, so the error has to come from
  // running out of bytes.
  truncated.resize(truncated.size() / 2);
  EXPECT_THROW(Serializer::DeSerialize<std::vector<std::shared_ptr<TestUnit>>>(truncated),
               NrbfError);
}

// One object referred to from a member of another record type: the second reference is an
// error, not the first record read as the other type.
TEST(Serializer, ObjectReferredToAsTwoRecordTypesIsAnError) {
  NrbfValue graph = Serializer::ToGraph(SampleSave());
  const auto root = graph.AsObject();
  // Walks from the save to its first playlist and on to that playlist's first video, passing
  // through the _items array of each list.
  const NrbfValue video = root->Get("playlistDatas")
                              .AsObject()
                              ->Get("_items")
                              .AsArray()
                              ->elements()[0]
                              .AsObject()
                              ->Get("videoDatas")
                              .AsObject()
                              ->Get("_items")
                              .AsArray()
                              ->elements()[0];
  // The same object now sits in two lists. NrbfWriter is needed to write it, since a typed save
  // cannot hold a VideoData among its TestUnitData.
  root->Get("testUnitDatas").AsObject()->Get("_items").AsArray()->elements()[0] = video;
  const auto bytes = NrbfWriter::Write(graph);
  // A try block is used instead of EXPECT_THROW because the message matters too: it must name the
  // class that was expected.
  try {
    Serializer::DeSerialize<PlayGamesSave>(bytes);
    ADD_FAILURE() << "read a VideoData as a TestUnitData";
  } catch (const NrbfError& error) {
    EXPECT_THAT(error.what(), HasSubstr("expected an object of class TestUnitData"));
  }
}

// A null pointer gives no bytes at all, rather than a stream holding a null root.
TEST(Serializer, AbsentRecordSerializesToNothing) {
  EXPECT_FALSE(Serializer::Serialize(std::shared_ptr<TestUnit>()).has_value());
}

// The third date sets both of the top two bits, which hold the kind, above 12345 ticks. Comparing
// ToBinary checks kind and ticks together.
TEST(Serializer, GameDataKeepsBothKindBitsAndExtremeDates) {
  for (auto date : {core::DateTime::MinValue(), core::DateTime::MaxValue(),
                    core::DateTime::FromBinary((uint64_t{3} << 62) | 12345)}) {
    core::GameData data;
    data.lastBackupDate = date;
    data.kvkkState = core::KVKKState::ServerError;
    data.email = "öğrenci@örnek.com";
    const auto back = Serializer::DeSerialize<core::GameData>(*Serializer::Serialize(data));
    EXPECT_EQ(back.lastBackupDate.ToBinary(), date.ToBinary());
    EXPECT_EQ(back.kvkkState, core::KVKKState::ServerError);
    EXPECT_EQ(back.email, data.email);
  }
}

// Result is read only after IsDone holds; it must equal what the synchronous call gives for the
// same save.
TEST(Serializer, AsyncWritesTheSameBytesOnAWorker) {
  engine::TestLoop loop;
  const PlayGamesSave save = SampleSave();
  auto task = Serializer::SerializeAsync(save);
  ASSERT_TRUE(loop.RunUntilWorkDone([&] { return task.IsDone(); }));
  EXPECT_EQ(task.Result(), Serializer::Serialize(save));
}

// The first three bytes split into the six-bit values 62, 63, 62, 63, which are the two symbols
// where the alphabets differ: "+" and "/" against "-" and "_".
TEST(Serializer, Base64AcceptsTheUrlSafeAlphabet) {
  const Serializer::Bytes bytes = {0xfb, 0xff, 0xbf, 0x00};
  EXPECT_EQ(Serializer::Base64EncodeSync(bytes), "+/+/AA==");
  EXPECT_EQ(Serializer::Base64DecodeSync("-_-_AA=="), bytes);
}

}  // namespace
}  // namespace storage
