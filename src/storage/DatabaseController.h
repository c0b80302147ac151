#pragma once
// DatabaseController: holds in memory every record the student makes, loads
// them from the settings store and saves them back, each record kind as one
// stored string under its key (DBConstants), and offers the lookups screens use.
//
// One controller in the scene for the whole run. Main thread only; encoding
// and decoding run as work items and their results come back to the main
// thread. A save copies the records on the main thread first, so they may
// change as soon as a save has started.
// Failure: a stored value that is missing, empty, not decodable or of another
// type loads as a fresh default (and a warning is logged); a failed encoding
// ends its save's task with the error and leaves the stored value as it was.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/GameData.h"
#include "core/QuitPreparation.h"
#include "core/Singleton.h"
#include "core/TaskController.h"
#include "engine/Log.h"
#include "engine/Task.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"
#include "storage/DBConstants.h"
#include "storage/PlayGamesSave.h"
#include "storage/RecordCopy.h"
#include "storage/Serializer.h"

namespace storage {

class DatabaseController : public core::Singleton<DatabaseController>,
                           public core::QuitPreparation {
 public:
  std::vector<std::shared_ptr<PlaylistData>> playlistDatas;
  std::vector<std::shared_ptr<TestUnitData>> testUnitDatas;
  std::vector<std::shared_ptr<Topic>> personalTopics;
  std::vector<std::shared_ptr<TopicData>> topicDatas;
  std::vector<std::shared_ptr<TestUnit>> personalTests;
  core::GameData gameData;

  // Lookup indices: playlist id to its position in playlistDatas, video id to
  // its position in the flattened video list last built.
  std::unordered_map<std::string, size_t> playlistIndices;
  std::unordered_map<std::string, size_t> videoDataIndices;

  // Each turns true once and stays true.
  bool isGameDataLoaded = false;
  bool isPlaylistDatasLoaded = false;
  bool isPersonalTestsLoaded = false;
  bool isLoaded = false;
  bool readyToQuit = false;

  // Every VideoData of every playlist, playlists in order; rebuilds the indices.
  std::vector<std::shared_ptr<VideoData>> videoDatas();

  std::shared_ptr<PlaylistData> GetPlaylistData(const std::string& playlistId);
  // The playlist's record, made (not saved) when missing.
  std::shared_ptr<PlaylistData> AddPlaylistData(const std::string& playlistId);
  std::shared_ptr<VideoData> GetVideoData(const std::string& videoId);
  // The video's record from any playlist; else a new one appended to `playlist`.
  std::shared_ptr<VideoData> AddVideoData(const std::shared_ptr<PlaylistData>& playlist,
                                          const std::string& videoId);
  // REQUIRES: the playlist's record exists (AddPlaylistData).
  std::shared_ptr<VideoData> AddVideoData(const std::string& playlistId,
                                          const std::string& videoId);
  // Never none: a missing record is added (and the list saved).
  std::shared_ptr<TestUnitData> GetTestUnitData(const std::string& name);
  std::shared_ptr<TestUnitData> AddTestUnitData(const std::string& name);
  // Never none: a missing record is added (not saved).
  std::shared_ptr<TopicData> GetTopicData(int32_t id);
  // The category with exactly this name (letter case counts), or none.
  std::shared_ptr<Topic> GetPersonalTopic(const std::string& name);
  std::shared_ptr<Topic> AddPersonalTopic(const std::string& name, bool save = true);
  // Toggles the card, by id, in the personal category named like `topic`.
  // Does not save the categories.
  void SaveFlashCard(const Topic& topic, const std::shared_ptr<FlashCard>& flashCard);

  engine::Task<> LoadGameData();
  engine::Task<> LoadPlaylistDatas();
  engine::Task<> LoadPersonalTests();
  engine::Task<> LoadForNotifications();
  engine::Task<> LoadAll();

  engine::Task<> SaveTestUnitDatas(bool async = true);
  engine::Task<> SavePersonalTests(bool async = true);
  engine::Task<> SaveTopicDatas(bool async = true);
  engine::Task<> SavePlaylistDatas(bool async = true);  // then flushes the store
  engine::Task<> SavePersonalTopics(bool async = true);
  engine::Task<> SaveGameData(bool async = true);
  engine::Task<> SaveAll(bool async = true);

  // Quit preparation: saves everything in place when loaded, flushes the
  // store, then sets readyToQuit (also when nothing was loaded).
  void ApplicationQuit();
  bool IsReadyToQuit() const override { return readyToQuit; }
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // The value stored under `key` decoded as a T; a fresh T when it is
  // missing or cannot be read.
  template <class T>
  engine::Task<T> LoadFromStore(std::string key);
  // The stored string form of `value`; with `async` the encoding runs as a work item.
  template <class T>
  engine::Task<std::string> Serialize(const T& value, bool async = true);
  template <class T>
  static std::string SerializeSync(const T& value);
  // The inverse of Serialize, as a work item; errors reach the caller.
  template <class T>
  engine::Task<T> Deserialize(std::string text);

  // The backup blob (not Base64): the five lists and the last chosen exam.
  engine::Task<Serializer::Bytes> SerializeForBackup();
  // Replaces the five lists and lastExamId from a backup blob, then saves all.
  // Fails, replacing nothing, when the blob does not hold a PlayGamesSave.
  engine::Task<> LoadFromBackup(Serializer::Bytes data);

  static void RegisterClass();

 private:
  template <class T>
  engine::Task<> SaveKey(std::string_view key, const T& value, bool async);
  void RebuildIndices();
  PlayGamesSave MakeSave() const;

  // The flattened video list the video index points into.
  std::vector<std::shared_ptr<VideoData>> flatVideos_;
};

template <class T>
engine::Task<T> DatabaseController::LoadFromStore(std::string key) {
  // Shared, not copied: a large value would cost the frame its copy.
  std::shared_ptr<const std::string> text = platform::Platform::settings().GetShared(key);
  if (text->empty()) co_return T{};
  // Named, not a temporary inside the co_await: g++ 12 frees a lambda
  // temporary of a co_await expression twice.
  auto decode = [text = std::move(text), key]() -> std::optional<T> {
    try {
      return Serializer::DeSerialize<T>(Serializer::Base64DecodeSync(*text));
    } catch (const std::exception& error) {
      engine::Log::Warning("stored value \"" + key + "\" cannot be read (" + error.what() +
                           "); a new one is used");
      return std::nullopt;
    }
  };
  std::optional<T> decoded = co_await core::TaskController::WorkAsync(std::move(decode));
  co_return decoded ? std::move(*decoded) : T{};
}

template <class T>
engine::Task<std::string> DatabaseController::Serialize(const T& value, bool async) {
  if (!async) co_return SerializeSync(value);
  // A deep copy taken here, on the main thread, is all the worker reads.
  auto encode = [copy = RecordCopy::Of(value)] {
    const auto bytes = Serializer::Serialize(copy);
    return bytes ? Serializer::Base64EncodeSync(*bytes) : std::string();
  };
  co_return co_await core::TaskController::WorkAsync(std::move(encode));
}

template <class T>
std::string DatabaseController::SerializeSync(const T& value) {
  const auto bytes = Serializer::Serialize(value);
  return bytes ? Serializer::Base64EncodeSync(*bytes) : std::string();
}

template <class T>
engine::Task<T> DatabaseController::Deserialize(std::string text) {
  auto decode = [text = std::move(text)] {
    return Serializer::DeSerialize<T>(Serializer::Base64DecodeSync(text));
  };
  co_return co_await core::TaskController::WorkAsync(std::move(decode));
}

template <class T>
engine::Task<> DatabaseController::SaveKey(std::string_view key, const T& value, bool async) {
  const std::string name(key);
  std::string text = co_await Serialize(value, async);
  platform::Platform::settings().SetString(name, text);
}

}  // namespace storage
