/*
 * Runs the record controller against an in-memory or SQLite settings store and checks its lookups,
 * loads, saves and backups. Each fixture installs the store first and then creates the controller
 * in a test scene, so values pass through a store the test can seed or inspect. Tasks that need
 * worker results move on only while the test loop runs. The last test uses two fixtures in turn on
 * one file to stand for a restart of the app.
 */
#include "storage/DatabaseController.h"
#include "storage/DatabaseHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/TestLoop.h"
#include "platform/MemorySettingsStore.h"
#include "platform/ScratchFolder.h"
#include "platform/SqliteSettingsStore.h"

namespace storage {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A scene with one DatabaseController on a store the test picks.
class DatabaseFixture {
 public:
  explicit DatabaseFixture(platform::SettingsStore& store) {
    // The controller reaches its store through Platform::settings(), so the store is installed
    // before the component exists. Only its address is passed, so the store must outlive the
    // fixture.
    platform::Platform::Install({.settings = &store});
    db = &loop.scene().CreateObject("Database").AddComponent<DatabaseController>();
  }
  // Members are destroyed after this body, so the store is uninstalled while the loop and its
  // scene still exist.
  ~DatabaseFixture() { platform::Platform::Uninstall(); }

  // If the loop gives up first, the assertion returns from here before Result(). For a finished
  // task, Result() rethrows the error it ended with, so a failed load or save fails the test.
  void Await(engine::Task<>& task) {
    ASSERT_TRUE(loop.RunUntilWorkDone([&] { return task.IsDone(); }));
    task.Result();
  }
  void Run(engine::Task<> task) { Await(task); }

  engine::TestLoop loop;
  DatabaseController* db = nullptr;
};

class DatabaseControllerTest : public ::testing::Test {
 protected:
  // Declaration order matters: the fixture needs a live store, and db needs the fixture's pointer.
  // Destruction runs in reverse, so the store is uninstalled before it is destroyed.
  platform::MemorySettingsStore store;
  DatabaseFixture fixture{store};
  DatabaseController& db = *fixture.db;
};

TEST_F(DatabaseControllerTest, FirstRunLoadsEmptyListsAndANewGameData) {
  fixture.Run(db.LoadAll());
  EXPECT_TRUE(db.isLoaded);
  EXPECT_TRUE(db.isGameDataLoaded && db.isPlaylistDatasLoaded && db.isPersonalTestsLoaded);
  EXPECT_THAT(db.playlistDatas, IsEmpty());
  EXPECT_THAT(db.personalTests, IsEmpty());
  EXPECT_THAT(db.videoDatas(), IsEmpty());
  EXPECT_FALSE(db.gameData.isLoginedOnce);
  EXPECT_EQ(db.gameData.lastBackupDate, core::DateTime::MinValue());
}

TEST_F(DatabaseControllerTest, VideoLookupsAcrossPlaylists) {
  auto first = db.AddPlaylistData("PL1");
  auto second = db.AddPlaylistData("PL2");
  EXPECT_EQ(db.AddPlaylistData("PL1"), first);
  auto a = db.AddVideoData("PL1", "a");
  auto b = db.AddVideoData("PL2", "b");
  // Puts a at position 0 and b at position 1.
  db.videoDatas();  // indices built

  // An id another playlist already holds: that record, nothing added here.
  EXPECT_EQ(db.AddVideoData(second, "a"), a);
  // Still only b.
  EXPECT_EQ(second->videoDatas.size(), 1u);

  // A video appended to the first playlist after the indices were built.
  auto c = db.AddVideoData(first, "c");
  // With c appended to PL1 the flattened order is a, c, b, so b moves from position 1 to 2 and c
  // was not in the earlier indices. An outdated position must not return the wrong record, nor a
  // missing entry hide an existing one.
  EXPECT_EQ(db.GetVideoData("b"), b);
  EXPECT_EQ(db.GetVideoData("c"), c);
  EXPECT_EQ(db.GetVideoData("nope"), nullptr);
  EXPECT_THAT(db.videoDatas(), ElementsAre(a, c, b));
}

TEST_F(DatabaseControllerTest, NewTestUnitDataIsAddedAndSavedOnce) {
  auto made = db.GetTestUnitData("Deneme 1");
  EXPECT_EQ(db.GetTestUnitData("Deneme 1"), made);
  EXPECT_EQ(db.testUnitDatas.size(), 1u);
  // The lookup returns at once while its save encodes on a worker, so the write shows up only
  // after the loop has run.
  fixture.loop.RunUntilWorkDone([&] { return store.writes["test_unit_datas"] > 0; });
  // Extra frames give an unwanted second save, from the second lookup, time to reach the store
  // before the count is checked.
  fixture.loop.Frames(5);
  EXPECT_EQ(store.writes["test_unit_datas"], 1);
}

TEST_F(DatabaseControllerTest, PersonalTopicNamesAreExactAndCardsToggle) {
  auto lower = db.AddPersonalTopic("tarih", false);
  auto upper = db.AddPersonalTopic("Tarih", false);
  EXPECT_NE(lower, upper);
  EXPECT_EQ(db.GetPersonalTopic("tarih"), lower);
  EXPECT_EQ(lower->id, lower->GetUniqueId(true));

  auto card = std::make_shared<FlashCard>();
  card->id = 77;
  // The card is matched by id, so the calls add it, remove it, then add it again: an even number
  // leaves the list empty, an odd number leaves one card.
  db.SaveFlashCard(*lower, card);
  db.SaveFlashCard(*lower, card);
  EXPECT_THAT(lower->flashCards, IsEmpty());
  db.SaveFlashCard(*lower, card);
  EXPECT_EQ(lower->flashCards.size(), 1u);
}

TEST_F(DatabaseControllerTest, TopicFoundWithoutIdGetsItsKey) {
  auto topic = std::make_shared<Topic>();
  topic->name = "abc";
  // Pushed directly, so AddPersonalTopic never set an id and the lookup has to fill it in. The
  // value is pinned because topic records are looked up by this id; another value for the same
  // name would miss those already stored.
  db.personalTopics.push_back(topic);
  EXPECT_EQ(db.GetPersonalTopic("abc")->id, 1099313826);
}

TEST_F(DatabaseControllerTest, UnreadableValuesLoadAsDefaults) {
  // Three ways to fail: text that is not Base64, Base64 whose bytes are no readable stream, and a
  // readable stream holding another list type. LoadFromStore catches each one and returns a fresh
  // value, so the load still completes.
  store.values["personal_tests"] = "bu Base64 değil!";
  store.values["game_data"] = Serializer::Base64EncodeSync(std::vector<uint8_t>{0, 1, 2, 3});
  // A valid stream of another type.
  store.values["playlist_datas"] = DatabaseController::SerializeSync(db.testUnitDatas);
  fixture.Run(db.LoadAll());
  EXPECT_THAT(db.personalTests, IsEmpty());
  EXPECT_THAT(db.playlistDatas, IsEmpty());
  EXPECT_FALSE(db.gameData.isLoginedOnce);
  EXPECT_TRUE(db.isLoaded);
}

TEST_F(DatabaseControllerTest, PauseAndQuitBeforeTheLoadWriteNothingButAllowQuitting) {
  // Nothing is loaded yet, so a save here would replace the stored records with empty lists.
  db.OnApplicationPause(true);
  EXPECT_THAT(store.writes, IsEmpty());
  EXPECT_FALSE(db.readyToQuit);
  db.ApplicationQuit();
  EXPECT_THAT(store.writes, IsEmpty());
  EXPECT_TRUE(db.readyToQuit);
}

TEST_F(DatabaseControllerTest, PauseAfterTheLoadSavesEveryKeyInPlaceAndFlushes) {
  fixture.Run(db.LoadAll());
  db.OnApplicationPause(true);  // nothing to await: encoded in place
  for (const char* key : {"test_unit_datas", "playlist_datas", "personal_topics", "personal_tests",
                          "game_data", "topic_datas"}) {
    EXPECT_EQ(store.writes[key], 1) << key;
  }
  // At least one, not exactly one, because saving the playlists also flushes the store.
  EXPECT_GE(store.flushes, 1);
  db.OnApplicationPause(false);  // resuming does nothing
  EXPECT_EQ(store.writes["game_data"], 1);
}

TEST_F(DatabaseControllerTest, BackupOfEmptyListsRestoresUnchangedAndKeepsTheAccount) {
  db.gameData.email = "e@posta.com";
  db.gameData.firebaseId = "fid";
  db.gameData.kvkkState = core::KVKKState::Accepted;
  auto blob = db.SerializeForBackup();
  // Run takes only tasks without a value, so this one is driven by hand.
  ASSERT_TRUE(fixture.loop.RunUntilWorkDone([&] { return blob.IsDone(); }));
  const auto bytes = blob.Result();
  // Changed after the blob was made, so the restore must bring back 0. The account fields are not
  // part of the blob and must keep their present values.
  db.gameData.lastExamId = 9;
  fixture.Run(db.LoadFromBackup(bytes));
  EXPECT_THAT(db.personalTests, IsEmpty());
  EXPECT_EQ(db.gameData.lastExamId, 0);
  EXPECT_EQ(db.gameData.email, "e@posta.com");
  EXPECT_EQ(db.gameData.firebaseId, "fid");
  EXPECT_EQ(db.gameData.kvkkState, core::KVKKState::Accepted);
}

TEST_F(DatabaseControllerTest, BackupOfAnotherTypeFailsAndReplacesNothing) {
  db.AddPlaylistData("PL1");
  // A well-formed stream, so the restore fails on the type of the record and not on broken bytes.
  const auto other = Serializer::Serialize(core::GameData());
  auto restore = db.LoadFromBackup(*other);
  // Finished without running the loop: the blob is rejected during the call itself.
  ASSERT_TRUE(restore.IsDone());
  EXPECT_THROW(restore.Result(), NrbfError);
  EXPECT_EQ(db.playlistDatas.size(), 1u);
}

TEST_F(DatabaseControllerTest, WatchedCountMakesAMissingRecord) {
  auto playlist = db.AddPlaylistData("PL9");
  db.AddVideoData(playlist, "x")->isCompleted = true;
  db.AddVideoData(playlist, "y");
  EXPECT_EQ(DatabaseHelper::GetWatchedVideoCount("PL9"), 1);
  EXPECT_EQ(DatabaseHelper::GetWatchedVideoCount("PL-new"), 0);
  EXPECT_NE(db.GetPlaylistData("PL-new"), nullptr);
}

// After a save and a reopen of the store file (as after a restart of the app),
// every record reads back equal.
TEST(DatabaseRestart, EveryRecordReadsBackEqualAfterAReopen) {
  platform::ScratchFolder folder;
  const auto file = folder.path() / "settings.db";
  std::string before;
  {
    // The fixture and then the store end with this block, so the file is opened again only after
    // its first user is gone.
    platform::SqliteSettingsStore store(file);
    DatabaseFixture first(store);
    DatabaseController& db = *first.db;
    first.Run(db.LoadAll());
    auto playlist = db.AddPlaylistData("PLx");
    auto video = db.AddVideoData(playlist, "vid");
    // The texts here hold letters outside ASCII, so the comparison also covers their encoding.
    video->note = "Türev kuralları";
    video->isCompleted = true;
    db.GetTestUnitData("Deneme")->isSolved = true;
    auto topic = db.AddPersonalTopic("Kaydettiklerim", false);
    topic->loadedPages = {1, 2};
    db.GetTopicData(topic->id)->lastIndex = 4;
    auto test = std::make_shared<TestUnit>();
    test->name = "Kişisel";
    test->isPersonal = true;
    test->questions.push_back(std::make_shared<Question>());
    test->questions[0]->answers[QuestionAnswer::C] = "üç";
    db.personalTests.push_back(test);
    db.gameData.isLoginedOnce = true;
    db.gameData.lastExamId = 5;
    first.Run(db.SaveAll(true));
    // Pushes the saved values out to the file before the store closes.
    ASSERT_TRUE(store.Flush());
    // One string stands for all five lists, which spares a field-by-field comparison. The final 5
    // is a constant on both sides, so lastExamId is checked separately from gameData.
    before = DatabaseController::SerializeSync(PlayGamesSave{
        db.playlistDatas, db.testUnitDatas, db.personalTopics, db.topicDatas, db.personalTests, 5});
  }
  platform::SqliteSettingsStore reopened(file);
  DatabaseFixture second(reopened);
  DatabaseController& db = *second.db;
  second.Run(db.LoadAll());
  EXPECT_TRUE(db.gameData.isLoginedOnce);
  EXPECT_EQ(db.gameData.lastExamId, 5);
  EXPECT_EQ(db.GetVideoData("vid")->note, "Türev kuralları");
  const std::string after = DatabaseController::SerializeSync(PlayGamesSave{
      db.playlistDatas, db.testUnitDatas, db.personalTopics, db.topicDatas, db.personalTests, 5});
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace storage
