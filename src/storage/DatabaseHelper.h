#pragma once
// DatabaseHelper: counts over the stored records that the video screens show.
// Main thread only.

#include <string>

namespace storage {

class DatabaseHelper {
 public:
  // The number of watched videos in the playlist's progress record; the record
  // is made (not saved) when missing.
  static int GetWatchedVideoCount(const std::string& playlistId);
};

}  // namespace storage
