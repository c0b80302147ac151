/*
 * Holds the user's records in memory as lists, finds or creates entries in them, and moves whole
 * lists to and from the settings store, one key per list. Lookups of playlists and videos try an
 * index first and fall back to a scan. Loading has to finish before isLoaded is set, and saving on
 * pause or quit depends on that flag. A backup packs the same lists into one value, and restoring
 * it replaces them, rebuilds the indices and saves everything.
 */
#include "storage/DatabaseController.h"

#include <algorithm>

#include "engine/ClassRegistry.h"

namespace storage {

void DatabaseController::RegisterClass() {
  engine::ClassRegistry::Register<DatabaseController>("DatabaseController")
      .Method("ApplicationQuit", &DatabaseController::ApplicationQuit);
}

// ---- lookups and additions

std::vector<std::shared_ptr<VideoData>> DatabaseController::videoDatas() {
  // Besides returning the list, this call rebuilds both index maps and flatVideos_.
  std::vector<std::shared_ptr<VideoData>> all;
  for (const auto& playlist : playlistDatas) {
    if (playlist) all.insert(all.end(), playlist->videoDatas.begin(), playlist->videoDatas.end());
  }
  playlistIndices.clear();
  for (size_t i = 0; i < playlistDatas.size(); ++i) {
    // The index is the position in playlistDatas with null entries counted, so it can be used on
    // that list directly.
    if (playlistDatas[i]) playlistIndices[playlistDatas[i]->id] = i;
  }
  videoDataIndices.clear();
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i]) videoDataIndices[all[i]->id] = i;  // a repeated id: the last position wins
  }
  // videoDataIndices holds positions in this very list, so the two have to be replaced together.
  flatVideos_ = all;
  return all;
}

void DatabaseController::RebuildIndices() {
  videoDatas();
}

std::shared_ptr<PlaylistData> DatabaseController::GetPlaylistData(const std::string& playlistId) {
  if (auto it = playlistIndices.find(playlistId); it != playlistIndices.end()) {
    const size_t i = it->second;
    // The index is only a hint: the list can change without it, so range, null and id are checked,
    // and a stale hint ends in the scan below.
    if (i < playlistDatas.size() && playlistDatas[i] && playlistDatas[i]->id == playlistId) {
      return playlistDatas[i];
    }
  }
  for (const auto& playlist : playlistDatas) {
    if (playlist && playlist->id == playlistId) return playlist;
  }
  return nullptr;
}

std::shared_ptr<PlaylistData> DatabaseController::AddPlaylistData(const std::string& playlistId) {
  if (auto found = GetPlaylistData(playlistId)) return found;
  auto made = std::make_shared<PlaylistData>();
  made->id = playlistId;
  // Taken before the push_back, when the size is the position the new record will get.
  playlistIndices[playlistId] = playlistDatas.size();
  playlistDatas.push_back(made);
  return made;
}

std::shared_ptr<VideoData> DatabaseController::GetVideoData(const std::string& videoId) {
  if (auto it = videoDataIndices.find(videoId); it != videoDataIndices.end()) {
    const size_t i = it->second;
    if (i < flatVideos_.size() && flatVideos_[i] && flatVideos_[i]->id == videoId) {
      return flatVideos_[i];
    }
  }
  for (const auto& playlist : playlistDatas) {
    if (!playlist) continue;
    if (auto found = playlist->GetVideoData(videoId)) return found;
  }
  return nullptr;
}

std::shared_ptr<VideoData> DatabaseController::AddVideoData(
    const std::shared_ptr<PlaylistData>& playlist, const std::string& videoId) {
  // Searches all playlists, so an id already known under another playlist returns that record and
  // adds nothing to this one. A null playlist is therefore an error only for a new video.
  if (auto found = GetVideoData(videoId)) return found;
  if (!playlist) throw std::invalid_argument("AddVideoData: the playlist has no record");
  auto made = std::make_shared<VideoData>();
  made->id = videoId;
  playlist->videoDatas.push_back(made);
  // The new video goes to the end of flatVideos_, whatever its playlist. With playlists of 2 and 3
  // videos, one added to the first gets index 5 here and index 2 at the next rebuild.
  videoDataIndices[videoId] = flatVideos_.size();
  flatVideos_.push_back(made);
  return made;
}

std::shared_ptr<VideoData> DatabaseController::AddVideoData(const std::string& playlistId,
                                                            const std::string& videoId) {
  return AddVideoData(GetPlaylistData(playlistId), videoId);
}

// Not a pure lookup: an unknown name creates a record and starts a save.
std::shared_ptr<TestUnitData> DatabaseController::GetTestUnitData(const std::string& name) {
  return AddTestUnitData(name);
}

std::shared_ptr<TestUnitData> DatabaseController::AddTestUnitData(const std::string& name) {
  for (const auto& data : testUnitDatas) {
    if (data && data->name == name) return data;
  }
  auto made = std::make_shared<TestUnitData>();
  made->name = name;
  testUnitDatas.push_back(made);
  // Started after the push_back, so the list being saved has the new record in it.
  SaveTestUnitDatas(true);  // not awaited
  return made;
}

// An unknown id creates a record too, but no save starts here; it stays in memory until the topic
// list is saved.
std::shared_ptr<TopicData> DatabaseController::GetTopicData(int32_t id) {
  for (const auto& data : topicDatas) {
    if (data && data->id == id) return data;
  }
  auto made = std::make_shared<TopicData>();
  made->id = id;
  topicDatas.push_back(made);
  return made;
}

std::shared_ptr<Topic> DatabaseController::GetPersonalTopic(const std::string& name) {
  for (const auto& topic : personalTopics) {
    if (topic && topic->name == name) {
      topic->CheckId(true);
      return topic;
    }
  }
  return nullptr;
}

std::shared_ptr<Topic> DatabaseController::AddPersonalTopic(const std::string& name, bool save) {
  if (auto found = GetPersonalTopic(name)) return found;
  auto made = std::make_shared<Topic>();
  made->name = name;
  made->id = made->GetUniqueId(true);
  personalTopics.push_back(made);
  if (save) SavePersonalTopics(true);  // not awaited
  return made;
}

// Works as a toggle: a card whose id is already in the category is removed, otherwise it is added.
// The save requested here belongs to a newly made category and starts before the card changes, so
// storing the card is left to a later save. The card must not be null, as its id is read.
void DatabaseController::SaveFlashCard(const Topic& topic,
                                       const std::shared_ptr<FlashCard>& flashCard) {
  auto category = AddPersonalTopic(topic.name, true);
  auto& cards = category->flashCards;
  auto same = std::find_if(cards.begin(), cards.end(),
                           [&](const auto& card) { return card && card->id == flashCard->id; });
  if (same != cards.end()) {
    cards.erase(same);
  } else {
    cards.push_back(flashCard);
  }
}

// ---- loading

engine::Task<> DatabaseController::LoadGameData() {
  gameData = co_await LoadFromStore<core::GameData>(std::string(DBConstants::GAME_DATA));
  // Set last, so a load that throws leaves the flag as it was.
  isGameDataLoaded = true;
}

engine::Task<> DatabaseController::LoadPlaylistDatas() {
  playlistDatas =
      co_await LoadFromStore<decltype(playlistDatas)>(std::string(DBConstants::PLAYLIST_DATAS));
  // Needed after the list is replaced: flatVideos_ would otherwise keep answering with videos of
  // the old list, whose ids still match.
  RebuildIndices();
  isPlaylistDatasLoaded = true;
}

engine::Task<> DatabaseController::LoadPersonalTests() {
  personalTests =
      co_await LoadFromStore<decltype(personalTests)>(std::string(DBConstants::PERSONAL_TESTS));
  isPersonalTestsLoaded = true;
}

// Loads only part of the data and leaves isLoaded alone, so a pause or quit after it does not
// write the lists that were not loaded.
engine::Task<> DatabaseController::LoadForNotifications() {
  topicDatas = co_await LoadFromStore<decltype(topicDatas)>(std::string(DBConstants::TOPIC_DATAS));
  personalTopics =
      co_await LoadFromStore<decltype(personalTopics)>(std::string(DBConstants::PERSONAL_TOPICS));
  co_await LoadGameData();
}

engine::Task<> DatabaseController::LoadAll() {
  co_await LoadPlaylistDatas();
  co_await LoadForNotifications();
  co_await LoadPersonalTests();
  testUnitDatas =
      co_await LoadFromStore<decltype(testUnitDatas)>(std::string(DBConstants::TEST_UNIT_DATAS));
  // Set only after the last list is in. Set earlier, a quit during loading would save lists that
  // are still empty over the stored ones.
  isLoaded = true;
  videoDatas();
}

// ---- saving

engine::Task<> DatabaseController::SaveTestUnitDatas(bool async) {
  co_await SaveKey(DBConstants::TEST_UNIT_DATAS, testUnitDatas, async);
}

engine::Task<> DatabaseController::SavePersonalTests(bool async) {
  co_await SaveKey(DBConstants::PERSONAL_TESTS, personalTests, async);
}

engine::Task<> DatabaseController::SaveTopicDatas(bool async) {
  co_await SaveKey(DBConstants::TOPIC_DATAS, topicDatas, async);
}

engine::Task<> DatabaseController::SavePlaylistDatas(bool async) {
  co_await SaveKey(DBConstants::PLAYLIST_DATAS, playlistDatas, async);
  // Has to follow the await, since the new value is in the store only then.
  platform::Platform::settings().Flush();
}

engine::Task<> DatabaseController::SavePersonalTopics(bool async) {
  co_await SaveKey(DBConstants::PERSONAL_TOPICS, personalTopics, async);
}

engine::Task<> DatabaseController::SaveGameData(bool async) {
  co_await SaveKey(DBConstants::GAME_DATA, gameData, async);
}

engine::Task<> DatabaseController::SaveAll(bool async) {
  // All six start before any is awaited; the first failure ends SaveAll, and
  // the saves already started still finish.
  std::vector<engine::Task<>> saves;
  saves.push_back(SaveTestUnitDatas(async));
  saves.push_back(SavePlaylistDatas(async));
  saves.push_back(SavePersonalTopics(async));
  saves.push_back(SavePersonalTests(async));
  saves.push_back(SaveGameData(async));
  saves.push_back(SaveTopicDatas(async));
  for (auto& save : saves)
    co_await save;
}

void DatabaseController::ApplicationQuit() {
  if (isLoaded) {
    auto saved = SaveAll(false);  // encodes in place: finished on return
    if (saved.HasFailed()) {
      try {
        // Called for its exception, which carries the message to log; it must not escape while the
        // app is quitting.
        saved.Result();
      } catch (const std::exception& error) {
        engine::Log::Error(std::string("saving on quit failed: ") + error.what());
      }
    }
    // Runs after a failed save too, so the lists that did get through are still flushed.
    platform::Platform::settings().Flush();
  }
  // Set even when nothing was loaded or the save failed.
  readyToQuit = true;
}

void DatabaseController::OnApplicationPause(bool paused) {
  // A pause saves just as a quit does and also sets readyToQuit; a resume does nothing.
  if (paused && isLoaded) ApplicationQuit();
}

void DatabaseController::OnApplicationQuit() {
  ApplicationQuit();
}

// ---- backup

PlayGamesSave DatabaseController::MakeSave() const {
  // The values are matched by position, so their order must follow PlayGamesSave. Of the game data
  // only the last exam id is included.
  return PlayGamesSave{playlistDatas, testUnitDatas, personalTopics,
                       topicDatas,    personalTests, gameData.lastExamId};
}

engine::Task<Serializer::Bytes> DatabaseController::SerializeForBackup() {
  auto bytes = co_await Serializer::SerializeAsync(MakeSave());
  // A missing result becomes zero bytes, so the caller gets no separate sign of it.
  co_return bytes ? std::move(*bytes) : Serializer::Bytes();
}

engine::Task<> DatabaseController::LoadFromBackup(Serializer::Bytes data) {
  PlayGamesSave backup = Serializer::DeSerialize<PlayGamesSave>(data);  // throws: nothing replaced
  playlistDatas = std::move(backup.playlistDatas);
  personalTests = std::move(backup.personalTests);
  personalTopics = std::move(backup.personalTopics);
  testUnitDatas = std::move(backup.testUnitDatas);
  topicDatas = std::move(backup.topicDatas);
  // The rest of gameData keeps its current values.
  gameData.lastExamId = backup.lastExamId;
  // Comes before the first suspension, so no lookup can reach a video of the replaced lists
  // through the old flatVideos_.
  RebuildIndices();
  // If this save fails, the task ends with the error but the restored lists stay in memory.
  co_await SaveAll(true);
}

}  // namespace storage
