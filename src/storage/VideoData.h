#pragma once
// VideoData: the student's progress on one video: its title as last listed,
// the note written on it and the watched flag.

#include <string>

#include "core/RecordFields.h"

namespace storage {

struct VideoData {
  std::string name;
  std::string id;
  std::string note;
  bool isCompleted = false;

  static constexpr std::string_view kClassName = "VideoData";
  static constexpr auto Fields() {
    using core::Field;
    return std::tuple{Field("name", &VideoData::name), Field("id", &VideoData::id),
                      Field("note", &VideoData::note),
                      Field("isCompleted", &VideoData::isCompleted)};
  }
};

}  // namespace storage
