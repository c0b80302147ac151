#pragma once
// PlaylistData: the student's progress in one playlist: a VideoData per video,
// in the order first seen.

#include <memory>
#include <string>
#include <vector>

#include "core/RecordFields.h"
#include "storage/VideoData.h"

namespace storage {

struct PlaylistData {
  std::string id;
  std::vector<std::shared_ptr<VideoData>> videoDatas;

  // The first entry whose id equals `videoId` exactly, or none.
  std::shared_ptr<VideoData> GetVideoData(const std::string& videoId) const {
    for (const auto& video : videoDatas) {
      if (video && video->id == videoId) return video;
    }
    return nullptr;
  }

  static constexpr std::string_view kClassName = "PlaylistData";
  static constexpr auto Fields() {
    using core::Field;
    return std::tuple{Field("id", &PlaylistData::id),
                      Field("videoDatas", &PlaylistData::videoDatas)};
  }
};

}  // namespace storage
