// The typed layer (Serializer and RecordCodec) against .NET's BinaryFormatter: Mono's samples
// of the app's records must decode to the values the peer built them with, and what we write
// for those values must be read by Mono as the same values.
//
// Our typed records hold a text as std::string and a collection as a std::vector, std::set or
// std::map, none of which can be null: RecordCodec reads a null text or collection as an empty
// one. So the values expected below have "" and empty collections where the peer's samples
// have null, and Mono's side of the comparison is its typed dump (see NrbfPeer.cs), which shows
// those nulls the same way and compares strings by text, not by instance.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "MonoPeer.h"
#include "core/GameData.h"
#include "storage/NrbfEquivalence.h"
#include "storage/NrbfWriter.h"
#include "storage/PlayGamesSave.h"
#include "storage/RecordReader.h"
#include "storage/RecordWriter.h"
#include "storage/Serializer.h"

namespace storage {
namespace {

using Bytes = std::vector<std::uint8_t>;
using core::DateTime;
template <class R>
using List = std::vector<std::shared_ptr<R>>;

constexpr const char* kTurkish = "Çalışma, ğüşiöı İĞÜŞÖÇ";

template <class R, class... Fields>
std::shared_ptr<R> Make(Fields... fields) {
  return std::make_shared<R>(R{std::move(fields)...});
}

// ---- The values NrbfPeer.cs builds its samples from, as our typed records hold them --------

core::GameData SignedInGameData() {
  return {true,
          DateTime(638'463'087'123'450'000, DateTime::Kind::Utc),  // 2024-03-17 21:45:12.345
          "öğrenci@örnek.com.tr",
          "Xy9Qm2LkP0aBcDeFgHiJkLmNoPq1",
          42,
          core::KVKKState::Accepted};
}

core::GameData DefaultGameData() {
  return {false, DateTime::MinValue(), "", "", 0, core::KVKKState::None};
}

List<PlaylistData> PlaylistDatas() {
  auto shared = Make<VideoData>(std::string(kTurkish), std::string("vid-ortak"), std::string(),
                                true);  // note: null
  auto first =
      Make<PlaylistData>(std::string("PL-matematik"),
                         List<VideoData>{Make<VideoData>(std::string("Türev 1"), std::string("v1"),
                                                         std::string("Zincir kuralı"), false),
                                         shared, nullptr});
  auto second = Make<PlaylistData>(std::string("PL-fizik"), List<VideoData>{shared});
  return {first, second, Make<PlaylistData>(std::string("PL-boş"), List<VideoData>{})};
}

List<TestUnitData> TestUnitDatas() {
  return {Make<TestUnitData>(std::string("TYT Deneme 1"), true),
          Make<TestUnitData>(std::string("TYT Deneme 2"), false),
          Make<TestUnitData>(std::string(kTurkish), true), Make<TestUnitData>(std::string(), false),
          Make<TestUnitData>(std::string(), true)};  // the last name: null
}

List<TopicData> TopicDatas() {
  return {
      Make<TopicData>(-1887221120, 0), Make<TopicData>(17, 250),
      Make<TopicData>(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min())};
}

std::shared_ptr<Topic> NewTopic(bool fromDatabase, int32_t id, std::string name,
                                std::set<int32_t> pages, List<FlashCard> cards, int32_t count) {
  return Make<Topic>(fromDatabase, id, std::move(name), std::move(pages), std::move(cards), count);
}

List<Topic> PersonalTopics() {
  auto cardTopic = Make<FlashCardTopic>(5);
  List<FlashCard> cards = {
      Make<FlashCard>(cardTopic, 11, std::string("Osmanlı Devleti 1299'da kuruldu."),
                      std::string("Tarih"), std::string()),
      Make<FlashCard>(cardTopic, 12, std::string(kTurkish), std::string(),  // source: null
                      std::string("https://örnek.com/kart.png"))};
  return {NewTopic(false, 123456789, "Kaydettiklerim", {0, 1, 2, 7}, cards, 2),
          NewTopic(true, -5, kTurkish, {}, {}, 0),              // a set never used
          NewTopic(false, 0, "Boşaltılmış", {}, {nullptr}, 0),  // a set emptied
          nullptr};
}

List<TestUnit> PersonalTests() {
  std::map<QuestionAnswer, std::string> answers = {{QuestionAnswer::A, "12"},
                                                   {QuestionAnswer::B, "ğüşiöı"},
                                                   {QuestionAnswer::C, ""},  // null
                                                   {QuestionAnswer::D, ""},
                                                   {QuestionAnswer::E, kTurkish}};
  auto first = Make<Question>(std::string("2 + 10 kaçtır?"), answers, QuestionAnswer::A);
  auto second = Make<Question>(std::string(kTurkish), std::map<QuestionAnswer, std::string>(),
                               QuestionAnswer::E);
  // Its question is null; its answers held one entry, since removed.
  auto third = Make<Question>(std::string(), std::map<QuestionAnswer, std::string>(),
                              static_cast<QuestionAnswer>(9));
  return {
      Make<TestUnit>(301, std::string("Kişisel Test"), List<Question>{first, second, third, first},
                     DateTime(638'347'734'000'000'000, DateTime::Kind::Local),  // 2023-11-05 09:30
                     true),
      Make<TestUnit>(302, std::string("Boş test"), List<Question>{},
                     DateTime(631'167'699'060'000'000, DateTime::Kind::Unspecified), false),
      Make<TestUnit>(-1, std::string(kTurkish), List<Question>{},  // questions: null
                     DateTime::MaxValue(), true),
      Make<TestUnit>(0, std::string(), List<Question>{second}, DateTime(0, DateTime::Kind::Utc),
                     false)};
}

PlayGamesSave EmptySave() {
  return {};
}

PlayGamesSave FullSave() {
  return {PlaylistDatas(), TestUnitDatas(), PersonalTopics(), TopicDatas(), PersonalTests(), 7};
}

// 600 records added, the list cleared, one added: capacity 1024, one element.
List<TestUnitData> ClearedList() {
  return {Make<TestUnitData>(std::string("kalan"), true)};
}

// ---- One sample of an app type ---------------------------------------------------------------

struct TypedSample {
  const char* name;
  // The first difference between what the sample decodes to and what it was built from.
  std::function<std::string(std::span<const std::uint8_t>)> difference;
  // The sample decoded and written again by our typed layer.
  std::function<Bytes(std::span<const std::uint8_t>)> rewritten;
  // Where the straight paths and the graph paths part on the sample ("" when they agree): the
  // reader must take Mono's stream and read what the graph path reads, and the writer must
  // write the graph writer's bytes for that value.
  std::function<std::string(std::span<const std::uint8_t>)> straightAgainstGraph;
};

template <class T>
TypedSample Typed(const char* name, T (*expected)()) {
  return TypedSample{name,
                     [expected](std::span<const std::uint8_t> bytes) {
                       return NrbfEquivalence::FirstDifference(
                           Serializer::ToGraph(Serializer::DeSerialize<T>(bytes)),
                           Serializer::ToGraph(expected()));
                     },
                     [](std::span<const std::uint8_t> bytes) {
                       return Serializer::Serialize(Serializer::DeSerialize<T>(bytes)).value();
                     },
                     [](std::span<const std::uint8_t> bytes) -> std::string {
                       const std::optional<T> straight = RecordReader::TryRead<T>(bytes);
                       if (!straight) return "RecordReader does not take it";
                       const T generic = Serializer::DeSerializeThroughGraph<T>(bytes);
                       std::string difference = NrbfEquivalence::FirstDifference(
                           Serializer::ToGraph(*straight), Serializer::ToGraph(generic));
                       if (!difference.empty()) return difference;
                       if (RecordWriter::Write(generic).value() !=
                           NrbfWriter::Write(Serializer::ToGraph(generic))) {
                         return "RecordWriter's bytes differ";
                       }
                       return "";
                     }};
}

std::vector<TypedSample> TypedSamples() {
  return {Typed("game_data", &SignedInGameData),   Typed("game_data_default", &DefaultGameData),
          Typed("empty_save", &EmptySave),         Typed("play_games_save", &FullSave),
          Typed("personal_tests", &PersonalTests), Typed("personal_topics", &PersonalTopics),
          Typed("playlist_datas", &PlaylistDatas), Typed("test_unit_datas", &TestUnitDatas),
          Typed("topic_datas", &TopicDatas),       Typed("cleared_list", &ClearedList)};
}

class TypedMonoPeer : public MonoPeer {};

TEST_F(TypedMonoPeer, EverySampleDecodesToTheValuesItWasBuiltFrom) {
  for (const TypedSample& sample : TypedSamples()) {
    EXPECT_EQ(sample.difference(SampleBytes(sample.name)), "") << sample.name;
  }
}

TEST_F(TypedMonoPeer, StraightPathsAgreeWithTheGraphPathsOnEverySample) {
  for (const TypedSample& sample : TypedSamples()) {
    EXPECT_EQ(sample.straightAgainstGraph(SampleBytes(sample.name)), "") << sample.name;
  }
}

TEST_F(TypedMonoPeer, DecodingKeepsListSizesNullsSharingTextsDatesAndCollections) {
  const auto save = Serializer::DeSerialize<PlayGamesSave>(SampleBytes("play_games_save"));
  EXPECT_EQ(save.lastExamId, 7);
  ASSERT_EQ(save.playlistDatas.size(), 3u);  // of a capacity of 8
  const List<VideoData>& first = save.playlistDatas[0]->videoDatas;
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[2], nullptr);
  ASSERT_EQ(save.playlistDatas[1]->videoDatas.size(), 1u);    // of a capacity of 10
  EXPECT_EQ(first[1], save.playlistDatas[1]->videoDatas[0]);  // one VideoData in two lists
  EXPECT_EQ(first[1]->name, kTurkish);
  EXPECT_EQ(first[1]->note, "");  // null in the stream
  EXPECT_EQ(Serializer::DeSerialize<List<TestUnitData>>(SampleBytes("cleared_list")).size(), 1u);

  const auto topics = Serializer::DeSerialize<List<Topic>>(SampleBytes("personal_topics"));
  ASSERT_EQ(topics.size(), 4u);
  EXPECT_EQ(topics[0]->loadedPages, (std::set<int32_t>{0, 1, 2, 7}));
  EXPECT_TRUE(topics[1]->loadedPages.empty());  // never held an element: no Elements member
  EXPECT_TRUE(topics[2]->loadedPages.empty());  // held one, since removed
  EXPECT_EQ(topics[0]->flashCards[0]->topic, topics[0]->flashCards[1]->topic);
  EXPECT_EQ(topics[3], nullptr);

  const auto tests = Serializer::DeSerialize<List<TestUnit>>(SampleBytes("personal_tests"));
  ASSERT_EQ(tests.size(), 4u);
  const List<Question>& questions = tests[0]->questions;
  ASSERT_EQ(questions.size(), 4u);
  EXPECT_EQ(questions[0], questions[3]);
  EXPECT_EQ(questions[0]->answers.size(), 5u);
  EXPECT_EQ(questions[0]->answers.at(QuestionAnswer::E), kTurkish);
  EXPECT_TRUE(questions[1]->answers.empty());  // never held an entry: no KeyValuePairs member
  EXPECT_TRUE(questions[2]->answers.empty());  // held one, since removed
  EXPECT_EQ(static_cast<int32_t>(questions[2]->correctAnswer), 9);
  EXPECT_EQ(tests[0]->creationTime.kind(), DateTime::Kind::Local);
  EXPECT_EQ(tests[2]->creationTime.ToBinary(), DateTime::MaxValue().ToBinary());
  EXPECT_EQ(tests[3]->creationTime.ToBinary(), DateTime(0, DateTime::Kind::Utc).ToBinary());

  const auto gameData = Serializer::DeSerialize<core::GameData>(SampleBytes("game_data"));
  EXPECT_EQ(gameData.email, "öğrenci@örnek.com.tr");
  EXPECT_EQ(gameData.kvkkState, core::KVKKState::Accepted);
  EXPECT_EQ(gameData.lastBackupDate.kind(), DateTime::Kind::Utc);
}

// Where the layouts legitimately differ: we write a list's capacity as the one reached by adding
// its elements one at a time (CollectionSizes::ListCapacity), so a sample with spare capacity
// (a list made with new List<T>(8), or cleared) dumps another capacity. Only that is taken out.
std::string WithoutCapacities(const std::string& dump) {
  static const std::regex kCapacity(" capacity [0-9]+");
  return std::regex_replace(dump, kCapacity, "");
}

TEST_F(TypedMonoPeer, MonoReadsWhatWeWriteForEverySampleAsTheSameValues) {
  const std::filesystem::path typed = Work() / "typed";
  std::filesystem::create_directories(typed);
  for (const TypedSample& sample : TypedSamples()) {
    WriteBytes(typed / (std::string(sample.name) + ".bin"),
               sample.rewritten(SampleBytes(sample.name)));
  }
  std::map<std::string, std::string> ours = DumpAll(typed, Dump::Typed);
  std::map<std::string, std::string> theirs = DumpAll(Theirs(), Dump::Typed);
  for (const TypedSample& sample : TypedSamples()) {
    ASSERT_EQ(ours.count(sample.name), 1u) << sample.name;
    EXPECT_EQ(WithoutCapacities(ours[sample.name]), WithoutCapacities(theirs[sample.name]))
        << sample.name;
  }
}

}  // namespace
}  // namespace storage
