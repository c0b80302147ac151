#pragma once
// RecordTestSamples: record values for the tests of the stored form: a small save that uses
// every kind of field (nulls, shared records, empty and full collections, Turkish text, dates
// of every kind), and a large save made from a seed, with lists that cross every capacity step
// and records shared across lists. Test code only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/GameData.h"
#include "storage/PlayGamesSave.h"

namespace storage {

inline std::shared_ptr<TestUnit> SampleTest() {
  auto test = std::make_shared<TestUnit>();
  test->id = 7;
  test->name = "Türkçe Deneme 1";
  test->creationTime = core::DateTime(637'000'000'000'000'000, core::DateTime::Kind::Local);
  test->isPersonal = true;
  auto question = std::make_shared<Question>();
  question->question = "Hangisi doğrudur? Çğıöşü ÇĞİÖŞÜ";
  question->answers = {{QuestionAnswer::A, "Birinci"}, {QuestionAnswer::E, ""}};
  question->correctAnswer = QuestionAnswer::E;
  test->questions = {question, nullptr, question};  // a null entry and a shared question
  return test;
}

inline PlayGamesSave SampleSave() {
  PlayGamesSave save;
  auto video = std::make_shared<VideoData>(VideoData{"Ders 1", "v1", "notum", true});
  save.playlistDatas.push_back(std::make_shared<PlaylistData>(PlaylistData{"PL1", {video, video}}));
  save.testUnitDatas.push_back(std::make_shared<TestUnitData>(TestUnitData{"Deneme", true}));
  auto topic = std::make_shared<Topic>();
  topic->id = -5;
  topic->name = "Kaydettiklerim";
  topic->loadedPages = {0, 3, 9};
  auto cardTopic = std::make_shared<FlashCardTopic>(FlashCardTopic{-5});
  topic->flashCards = {std::make_shared<FlashCard>(FlashCard{cardTopic, 1, "a", "b", ""}),
                       std::make_shared<FlashCard>(FlashCard{cardTopic, 2, "c", "d", "p.png"})};
  topic->flashCardCount = 2;
  save.personalTopics.push_back(topic);
  save.personalTopics.push_back(std::make_shared<Topic>());  // a set and a list never used
  save.topicDatas.push_back(std::make_shared<TopicData>(TopicData{-5, 1}));
  save.personalTests.push_back(SampleTest());
  save.lastExamId = 3;
  return save;
}

inline core::GameData SampleGameData() {
  core::GameData data;
  data.isLoginedOnce = true;
  data.lastBackupDate = core::DateTime::FromBinary((uint64_t{3} << 62) | 12345);
  data.email = "öğrenci@örnek.com";
  data.firebaseId = "Xy9Qm2LkP0aBcDeFgHiJkLmNoPq1";
  data.lastExamId = 42;
  data.kvkkState = core::KVKKState::ServerError;
  return data;
}

// A save made from `seed`: `tests` tests of up to 24 questions, `playlists` playlists of up to
// 40 videos, topics with sets of every size up to 20; some records are shared between lists,
// some entries are null, some maps and sets are empty.
inline PlayGamesSave GeneratedSave(uint64_t seed, int tests, int playlists) {
  uint64_t state = seed;
  auto next = [&state](int bound) {  // splitmix64
    state += 0x9E3779B97F4A7C15ULL;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<int>(((z ^ (z >> 31)) >> 33) % static_cast<uint64_t>(bound));
  };
  static const char* const kWords[] = {"soru", "cevap", "şık", "ğüşiöç", "İĞÜŞÖÇ", "", "a b c"};
  auto text = [&](int words) {
    std::string out;
    for (int i = 0; i < words; ++i)
      out += std::string(kWords[next(7)]) + (i ? " " : "");
    return out;
  };
  PlayGamesSave save;
  std::vector<std::shared_ptr<Question>> questions;
  for (int t = 0; t < tests; ++t) {
    auto test = std::make_shared<TestUnit>();
    test->id = t - 3;
    test->name = text(next(4));
    test->creationTime =
        core::DateTime(int64_t{630'000'000'000'000'000} + int64_t{t} * 36'000'000'000,
                       static_cast<core::DateTime::Kind>(next(4)));
    test->isPersonal = next(2) == 0;
    const int count = next(25);
    for (int q = 0; q < count; ++q) {
      if (next(10) == 0) {
        test->questions.push_back(nullptr);
      } else if (!questions.empty() && next(8) == 0) {
        test->questions.push_back(questions[static_cast<size_t>(next(int(questions.size())))]);
      } else {
        auto question = std::make_shared<Question>();
        question->question = text(1 + next(12));
        for (int a = next(6); a > 0; --a)
          question->answers[static_cast<QuestionAnswer>(next(5))] = text(next(5));
        question->correctAnswer = static_cast<QuestionAnswer>(next(7));  // 5 and 6: out of range
        questions.push_back(question);
        test->questions.push_back(std::move(question));
      }
    }
    save.personalTests.push_back(test);
    auto data = std::make_shared<TestUnitData>(TestUnitData{test->name, next(2) == 0});
    save.testUnitDatas.push_back(next(12) == 0 ? nullptr : std::move(data));
  }
  std::vector<std::shared_ptr<VideoData>> videos;
  for (int p = 0; p < playlists; ++p) {
    auto playlist = std::make_shared<PlaylistData>();
    playlist->id = "PL" + std::to_string(p);
    const int count = next(41);
    for (int v = 0; v < count; ++v) {
      if (!videos.empty() && next(6) == 0) {
        playlist->videoDatas.push_back(videos[static_cast<size_t>(next(int(videos.size())))]);
        continue;
      }
      auto video = std::make_shared<VideoData>(
          VideoData{text(next(6)), "v" + std::to_string(v), text(next(3)), next(3) == 0});
      videos.push_back(video);
      playlist->videoDatas.push_back(std::move(video));
    }
    save.playlistDatas.push_back(std::move(playlist));
  }
  for (int i = 0; i < 6; ++i) {
    auto topic = std::make_shared<Topic>();
    topic->fromDatabase = i % 2 == 0;
    topic->id = 1000 * i - 2500;
    topic->name = text(2);
    for (int page = next(21); page > 0; --page)
      topic->loadedPages.insert(next(100) - 10);
    auto cardTopic = std::make_shared<FlashCardTopic>(FlashCardTopic{topic->id});
    for (int c = next(12); c > 0; --c) {
      topic->flashCards.push_back(std::make_shared<FlashCard>(
          FlashCard{next(5) == 0 ? nullptr : cardTopic, c, text(3), text(1), text(next(2))}));
    }
    topic->flashCardCount = static_cast<int32_t>(topic->flashCards.size());
    save.personalTopics.push_back(std::move(topic));
    save.topicDatas.push_back(std::make_shared<TopicData>(TopicData{i, next(40)}));
  }
  save.lastExamId = next(5);
  return save;
}

}  // namespace storage
