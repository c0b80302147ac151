/*
 * Keeps the backup as plain members and names each of them in Fields, so that generic record code
 * can walk them without knowing the struct.
 */
#pragma once
// PlayGamesSave: the cloud backup's root: the five record lists and the last
// chosen exam.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/RecordFields.h"
#include "storage/PlaylistData.h"
#include "storage/TestUnit.h"
#include "storage/TestUnitData.h"
#include "storage/Topic.h"
#include "storage/TopicData.h"

namespace storage {

// The lists hold shared pointers, so a copy of this struct shares its records with the original: a
// change to a record shows in both.
struct PlayGamesSave {
  std::vector<std::shared_ptr<PlaylistData>> playlistDatas;
  std::vector<std::shared_ptr<TestUnitData>> testUnitDatas;
  std::vector<std::shared_ptr<Topic>> personalTopics;
  std::vector<std::shared_ptr<TopicData>> topicDatas;
  std::vector<std::shared_ptr<TestUnit>> personalTests;
  int32_t lastExamId = 0;

  static constexpr std::string_view kClassName = "PlayGamesSave";
  static constexpr auto Fields() {
    using core::Field;
    // Ties each name to its member. A member left out here stays invisible to code that works
    // through Fields.
    return std::tuple{Field("playlistDatas", &PlayGamesSave::playlistDatas),
                      Field("testUnitDatas", &PlayGamesSave::testUnitDatas),
                      Field("personalTopics", &PlayGamesSave::personalTopics),
                      Field("topicDatas", &PlayGamesSave::topicDatas),
                      Field("personalTests", &PlayGamesSave::personalTests),
                      Field("lastExamId", &PlayGamesSave::lastExamId)};
  }
};

}  // namespace storage
