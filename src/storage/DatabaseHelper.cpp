/*
 * Counts a playlist's completed videos, skipping null entries; because it goes through
 * AddPlaylistData, an unknown id gains an empty record and yields 0.
 */
#include "storage/DatabaseHelper.h"

#include <algorithm>

#include "storage/DatabaseController.h"

namespace storage {

int DatabaseHelper::GetWatchedVideoCount(const std::string& playlistId) {
  const auto playlist = DatabaseController::Instance().AddPlaylistData(playlistId);
  return static_cast<int>(
      std::count_if(playlist->videoDatas.begin(), playlist->videoDatas.end(),
                    [](const auto& video) { return video && video->isCompleted; }));
}

}  // namespace storage
