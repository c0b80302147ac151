// Cost of the stored form of the records on a large, realistic save: one
// PlayGamesSave of 1,000 personal tests (20 questions each) and 100 playlists
// (50 videos each), plus a few personal topics, topic datas and test unit datas.
//
//   BM_BuildGraph         the object graph alone
//   BM_Encode             Serializer::Serialize: the stored bytes, written straight from the
//                         records (RecordWriter)
//   BM_EncodeThroughGraph the same bytes through the graph: ToGraph, then NrbfWriter
//   BM_EncodeBase64       the stored string: bytes, then Base64
//   BM_Decode             Serializer::DeSerialize of those bytes (RecordReader takes them)
//   BM_DecodeThroughGraph the same through the graph: NrbfReader, then FromGraph
//   BM_Base64Decode       the stored string back to a record: Base64, then DeSerialize
//   BM_LoadAllFrames      DatabaseController::LoadAll on a fresh start with that data in the
//                         SQLite settings store, frames paced at 60 per second on the real clock;
//                         the time of an iteration is the time to isLoaded
//   BM_SaveAllFrames      DatabaseController::SaveAll(true) of the loaded data, the same way
//
// The frame benchmarks report the longest single Engine::Frame() (a frame must stay under
// 16 ms) and the frame count as counters.
//
// The content comes from a fixed seed through splitmix64 and the word list below;
// bench/mono/NrbfBench.cs builds the same graph, value for value, from the same generator, so
// that bench/compare_with_mono compares like with like.
//
// `storage_bench --write-save FILE` writes the stored bytes of the save to FILE and exits
// (for the check that Mono's BinaryFormatter reads them).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FrameReport.h"
#include "TimedFrames.h"
#include "core/GameBehaviour.h"
#include "core/GameData.h"
#include "engine/Engine.h"
#include "engine/RealClock.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Platform.h"
#include "platform/SqliteSettingsStore.h"
#include "storage/DBConstants.h"
#include "storage/DatabaseController.h"
#include "storage/NrbfWriter.h"
#include "storage/PlayGamesSave.h"
#include "storage/Serializer.h"

namespace {

using storage::DatabaseController;
using storage::PlayGamesSave;
using storage::Serializer;

// ---- Deterministic content ------------------------------------------------------------------

constexpr int kTests = 1000;
constexpr int kQuestionsPerTest = 20;
constexpr int kPlaylists = 100;
constexpr int kVideosPerPlaylist = 50;
constexpr int kTopics = 5;
constexpr int kCardsPerTopic = 40;
constexpr int kTopicDatas = 20;
constexpr uint64_t kSeed = 20240601;
// 2024-01-01 00:00 UTC in ticks; a test is made every hour after it.
constexpr int64_t kFirstCreationTicks = 638'396'640'000'000'000;
constexpr int64_t kTicksPerHour = 3600 * core::DateTime::kTicksPerSecond;

// splitmix64: the same sequence in C# (bench/mono/NrbfBench.cs).
class SplitMix {
 public:
  explicit SplitMix(uint64_t seed) : state_(seed) {}
  uint64_t NextRaw() {
    state_ += 0x9E3779B97F4A7C15ULL;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Uniform enough in [0, bound).
  int Next(int bound) { return static_cast<int>((NextRaw() >> 33) % static_cast<uint64_t>(bound)); }
  // In [low, high].
  int Range(int low, int high) { return low + Next(high - low + 1); }

 private:
  uint64_t state_;
};

// Every word is at most 13 characters, so a greedy fill of a budget of B characters ends
// between B - 13 and B characters.
constexpr std::string_view kWords[] = {
    "aşağıdaki", "ifadelerden",  "hangisi",     "doğru",       "yanlış",      "verilen",
    "denklemin", "kökleri",      "toplamı",     "çarpımı",     "fonksiyonun", "grafiği",
    "üçgenin",   "alanı",        "çevresi",     "kenar",       "uzunluğu",    "olduğuna",
    "göre",      "buna",         "paragrafta",  "yazarın",     "asıl",        "anlatmak",
    "istediği",  "cümlede",      "altı",        "çizili",      "sözcük",      "anlamca",
    "Osmanlı",   "Devleti'nin",  "kuruluş",     "döneminde",   "yapılan",     "savaşlar",
    "Anadolu",   "Selçuklu",     "Türkiye'nin", "iklim",       "özellikleri", "nüfus",
    "yoğunluğu", "hücre",        "zarı",        "enzimlerin",  "etkisi",      "kimyasal",
    "tepkime",   "hızı",         "elektrik",    "akımı",       "direnç",      "kuvvet",
    "ivme",      "sürtünme",     "olasılık",    "permütasyon", "oranı",       "yüzdesi",
    "sayısı",    "kaçtır",       "nedir",       "öğrencinin",  "sınavda",     "aldığı",
    "puan",      "ortalaması",   "birlikte",    "İstanbul'un", "fethi",       "Cumhuriyet",
    "ilanı",     "inkılapların", "amacı",       "şiirde",      "ölçü",        "uyak",
    "çözümü",    "ışığın",       "kırılması",   "ağırlık",     "İngilizce",   "ünite"};
constexpr std::string_view kIdAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Characters (code points) of UTF-8 text.
size_t CharacterCount(std::string_view text) {
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Words joined by spaces while they fit in `budget` characters; stops at the first that does not.
std::string Words(SplitMix& random, size_t budget) {
  std::string text;
  size_t length = 0;
  for (;;) {
    const std::string_view word = kWords[random.Next(static_cast<int>(std::size(kWords)))];
    const size_t added = CharacterCount(word) + (length == 0 ? 0 : 1);
    if (length + added > budget) break;
    if (length != 0) text += ' ';
    text += word;
    length += added;
  }
  return text;
}

std::string Id(SplitMix& random, int length) {
  std::string id;
  for (int i = 0; i < length; ++i)
    id += kIdAlphabet[static_cast<size_t>(random.Next(static_cast<int>(kIdAlphabet.size())))];
  return id;
}

// 80 to 200 characters, ending in "hangisidir?".
std::string QuestionText(SplitMix& random) {
  return Words(random, static_cast<size_t>(random.Range(94, 200) - 12)) + " hangisidir?";
}

std::shared_ptr<storage::TestUnit> MakeTest(SplitMix& random, int index) {
  auto test = std::make_shared<storage::TestUnit>();
  test->id = index + 1;
  test->name = "Kişisel Test " + std::to_string(index + 1);
  test->creationTime =
      core::DateTime(kFirstCreationTicks + index * kTicksPerHour, core::DateTime::Kind::Utc);
  test->isPersonal = true;
  for (int q = 0; q < kQuestionsPerTest; ++q) {
    auto question = std::make_shared<storage::Question>();
    question->question = QuestionText(random);
    question->correctAnswer = static_cast<storage::QuestionAnswer>(random.Next(5));
    for (int a = 0; a < 5; ++a) {  // 10 to 40 characters each
      question->answers[static_cast<storage::QuestionAnswer>(a)] =
          Words(random, static_cast<size_t>(random.Range(24, 40)));
    }
    test->questions.push_back(std::move(question));
  }
  return test;
}

std::shared_ptr<storage::PlaylistData> MakePlaylist(SplitMix& random) {
  auto playlist = std::make_shared<storage::PlaylistData>();
  playlist->id = "PL" + Id(random, 32);
  for (int v = 0; v < kVideosPerPlaylist; ++v) {
    auto video = std::make_shared<storage::VideoData>();
    video->name = Words(random, static_cast<size_t>(random.Range(30, 70)));
    video->id = Id(random, 11);
    if (random.Next(4) == 0) video->note = Words(random, static_cast<size_t>(random.Range(30, 90)));
    video->isCompleted = random.Next(3) == 0;
    playlist->videoDatas.push_back(std::move(video));
  }
  return playlist;
}

std::shared_ptr<storage::Topic> MakeTopic(SplitMix& random, int index) {
  auto topic = std::make_shared<storage::Topic>();
  topic->id = 1000 + index;
  topic->name = "Kaydettiklerim " + std::to_string(index + 1);
  topic->loadedPages = {0, 1, 2};
  auto cardTopic = std::make_shared<storage::FlashCardTopic>();  // one per topic, shared
  cardTopic->id = topic->id;
  for (int c = 0; c < kCardsPerTopic; ++c) {
    auto card = std::make_shared<storage::FlashCard>();
    card->topic = cardTopic;
    card->id = index * 1000 + c;
    card->text = Words(random, static_cast<size_t>(random.Range(60, 160)));
    card->source = "Tarih";
    card->image = c % 5 == 0 ? "kart_" + std::to_string(card->id) + ".png" : "";
    topic->flashCards.push_back(std::move(card));
  }
  topic->flashCardCount = kCardsPerTopic;
  return topic;
}

// The generation order is the C# program's too.
PlayGamesSave MakeSave() {
  SplitMix random(kSeed);
  PlayGamesSave save;
  for (int i = 0; i < kTests; ++i)
    save.personalTests.push_back(MakeTest(random, i));
  for (int i = 0; i < kTests; ++i) {
    auto data = std::make_shared<storage::TestUnitData>();
    data->name = save.personalTests[static_cast<size_t>(i)]->name;
    data->isSolved = random.Next(2) == 0;
    save.testUnitDatas.push_back(std::move(data));
  }
  for (int i = 0; i < kPlaylists; ++i)
    save.playlistDatas.push_back(MakePlaylist(random));
  for (int i = 0; i < kTopics; ++i)
    save.personalTopics.push_back(MakeTopic(random, i));
  for (int i = 0; i < kTopicDatas; ++i) {
    auto data = std::make_shared<storage::TopicData>();
    data->id = 1000 + i;
    data->lastIndex = random.Next(kCardsPerTopic);
    save.topicDatas.push_back(std::move(data));
  }
  save.lastExamId = 3;
  return save;
}

core::GameData MakeGameData() {
  core::GameData data;
  data.isLoginedOnce = true;
  data.lastBackupDate = core::DateTime(kFirstCreationTicks, core::DateTime::Kind::Utc);
  data.email = "ogrenci@example.com";
  data.firebaseId = "Xy9Qm2LkP0aBcDeFgHiJkLmNoPq1";
  data.lastExamId = 3;
  data.kvkkState = core::KVKKState::Accepted;
  return data;
}

const PlayGamesSave& Save() {
  static const PlayGamesSave save = MakeSave();
  return save;
}

const Serializer::Bytes& SaveBytes() {
  static const Serializer::Bytes bytes = *Serializer::Serialize(Save());
  return bytes;
}

const std::string& SaveText() {
  static const std::string text = Serializer::Base64EncodeSync(SaveBytes());
  return text;
}

// ---- Encoding and decoding ------------------------------------------------------------------

void BM_BuildGraph(benchmark::State& state) {
  const PlayGamesSave& save = Save();
  for (auto _ : state) {
    storage::NrbfValue graph = Serializer::ToGraph(save);
    benchmark::DoNotOptimize(graph);
  }
}
BENCHMARK(BM_BuildGraph)->Unit(benchmark::kMillisecond);

void BM_Encode(benchmark::State& state) {
  const PlayGamesSave& save = Save();
  size_t size = 0;
  for (auto _ : state) {
    auto bytes = Serializer::Serialize(save);
    size = bytes->size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(size);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond);

void BM_EncodeThroughGraph(benchmark::State& state) {
  const PlayGamesSave& save = Save();
  for (auto _ : state) {
    auto bytes = storage::NrbfWriter::Write(Serializer::ToGraph(save));
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_EncodeThroughGraph)->Unit(benchmark::kMillisecond);

void BM_EncodeBase64(benchmark::State& state) {
  const PlayGamesSave& save = Save();
  size_t bytes = 0;
  size_t chars = 0;
  for (auto _ : state) {
    auto encoded = Serializer::Serialize(save);
    std::string text = Serializer::Base64EncodeSync(*encoded);
    bytes = encoded->size();
    chars = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["chars"] = static_cast<double>(chars);
}
BENCHMARK(BM_EncodeBase64)->Unit(benchmark::kMillisecond);

void BM_Decode(benchmark::State& state) {
  const Serializer::Bytes& bytes = SaveBytes();
  for (auto _ : state) {
    PlayGamesSave save = Serializer::DeSerialize<PlayGamesSave>(bytes);
    benchmark::DoNotOptimize(save);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);

void BM_DecodeThroughGraph(benchmark::State& state) {
  const Serializer::Bytes& bytes = SaveBytes();
  for (auto _ : state) {
    PlayGamesSave save = Serializer::DeSerializeThroughGraph<PlayGamesSave>(bytes);
    benchmark::DoNotOptimize(save);
  }
}
BENCHMARK(BM_DecodeThroughGraph)->Unit(benchmark::kMillisecond);

void BM_Base64Decode(benchmark::State& state) {
  const std::string& text = SaveText();
  for (auto _ : state) {
    PlayGamesSave save = Serializer::DeSerialize<PlayGamesSave>(Serializer::Base64DecodeSync(text));
    benchmark::DoNotOptimize(save);
  }
  state.counters["bytes"] = static_cast<double>(SaveBytes().size());
  state.counters["chars"] = static_cast<double>(text.size());
}
BENCHMARK(BM_Base64Decode)->Unit(benchmark::kMillisecond);

// ---- Loading and saving through the frame loop ----------------------------------------------

// Starts the controller's load or save from its Update, as a screen's code would, so that the
// main-thread part of starting it counts in a frame.
class RecordsDriver : public core::GameBehaviour {
 public:
  enum class Action { None, LoadAll, SaveAll };

  void Request(Action action) { requested_ = action; }
  bool IsDone() const { return requested_ == Action::None && task_ && task_->IsDone(); }
  void Finish() {
    task_->Result();  // rethrows a failure
    task_.reset();
  }

  void Update() override {
    if (requested_ == Action::LoadAll) task_.emplace(database().LoadAll());
    if (requested_ == Action::SaveAll) task_.emplace(database().SaveAll(true));
    requested_ = Action::None;
  }

 private:
  Action requested_ = Action::None;
  std::optional<engine::Task<>> task_;
};

// The store of a student with the big save: its five lists and GameData under their keys.
void FillStore(platform::SettingsStore& store) {
  const PlayGamesSave& save = Save();
  using storage::DBConstants;
  store.SetString(DBConstants::PLAYLIST_DATAS,
                  DatabaseController::SerializeSync(save.playlistDatas));
  store.SetString(DBConstants::TEST_UNIT_DATAS,
                  DatabaseController::SerializeSync(save.testUnitDatas));
  store.SetString(DBConstants::PERSONAL_TOPICS,
                  DatabaseController::SerializeSync(save.personalTopics));
  store.SetString(DBConstants::TOPIC_DATAS, DatabaseController::SerializeSync(save.topicDatas));
  store.SetString(DBConstants::PERSONAL_TESTS,
                  DatabaseController::SerializeSync(save.personalTests));
  store.SetString(DBConstants::GAME_DATA, DatabaseController::SerializeSync(MakeGameData()));
}

// A scene with a DatabaseController and the driver, on the real clock.
struct LiveScene {
  LiveScene() {
    engine.scene().CreateObject("Database").AddComponent<DatabaseController>();
    driver = &engine.scene().CreateObject("Driver").AddComponent<RecordsDriver>();
    db = DatabaseController::instance();
  }

  engine::RealClock clock;  // first: the engine uses it until destroyed
  engine::Engine engine{clock};
  RecordsDriver* driver = nullptr;
  DatabaseController* db = nullptr;
};

// Each iteration is a fresh start: a new scene whose controller loads the filled store.
void BM_LoadAllFrames(benchmark::State& state) {
  // The real store on a real file, opened afresh as the app does at start.
  std::string folder = (std::filesystem::temp_directory_path() / "storage_bench.XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const auto file = std::filesystem::path(folder) / "settings.db";
  {
    platform::SqliteSettingsStore writer(file);
    FillStore(writer);
    writer.Flush();
  }
  platform::SqliteSettingsStore store(file);
  platform::Platform::Install({.settings = &store});
  FrameReport report(FrameReport::StartFrame::Report);
  for (auto _ : state) {
    auto scene = std::make_unique<LiveScene>();
    TimedFrames timed(scene->engine);
    scene->driver->Request(RecordsDriver::Action::LoadAll);
    const double total = timed.RunUntil([&] { return scene->db->isLoaded; });
    state.SetIterationTime(total);
    report.Add(timed);
    if (scene->db->personalTests.size() != kTests) state.SkipWithError("the tests did not load");
    scene.reset();  // not timed: manual time
  }
  platform::Platform::Uninstall();
  report.Report(state);
}
BENCHMARK(BM_LoadAllFrames)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Each iteration saves the loaded records once more, until every save has finished.
void BM_SaveAllFrames(benchmark::State& state) {
  platform::MemorySettingsStore store;
  FillStore(store);
  platform::Platform::Install({.settings = &store});
  {
    LiveScene scene;
    TimedFrames timed(scene.engine);
    scene.driver->Request(RecordsDriver::Action::LoadAll);
    timed.RunUntil([&] { return scene.db->isLoaded; });
    FrameReport report(FrameReport::StartFrame::Report);
    for (auto _ : state) {
      timed.Reset();
      scene.driver->Request(RecordsDriver::Action::SaveAll);
      const double total = timed.RunUntil([&] { return scene.driver->IsDone(); });
      scene.driver->Finish();
      state.SetIterationTime(total);
      report.Add(timed);
    }
    report.Report(state);
  }
  platform::Platform::Uninstall();
}
BENCHMARK(BM_SaveAllFrames)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

int WriteSave(const char* path) {
  std::ofstream out(path, std::ios::binary);
  const Serializer::Bytes& bytes = SaveBytes();
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << "storage_bench: cannot write " << path << "\n";
    return 1;
  }
  std::cout << bytes.size() << " bytes written to " << path << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-save") == 0) return WriteSave(argv[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
