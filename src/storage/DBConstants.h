/*
 * Keeps the key strings in one place, so that loading and saving a record use the same one.
 * Changing a string leaves values already stored under the old one unread.
 */
#pragma once
// DBConstants: the settings-store keys of the stored records.

#include <string_view>

namespace storage {

struct DBConstants {
  static constexpr std::string_view PLAYLIST_DATAS = "playlist_datas";
  static constexpr std::string_view TEST_UNIT_DATAS = "test_unit_datas";
  static constexpr std::string_view PERSONAL_TOPICS = "personal_topics";
  static constexpr std::string_view PERSONAL_TESTS = "personal_tests";
  static constexpr std::string_view GAME_DATA = "game_data";
  static constexpr std::string_view TOPIC_DATAS = "topic_datas";
  static constexpr std::string_view PLAYLISTS = "playlists";
};

}  // namespace storage
