#pragma once
// Lecture: one video lecture: id, title, its YouTube playlist (an id or a
// playlist address), subject and teacher. A plain record; read as part of
// Lectures.

#include <cstdint>
#include <memory>
#include <string>

#include "content/LectureCategory.h"
#include "content/LectureInstructor.h"
#include "core/RecordFields.h"

namespace content {

struct Lecture {
  int32_t id = 0;
  std::string lecture_name;
  std::string playlist_id;
  std::shared_ptr<LectureCategory> category;
  std::shared_ptr<LectureInstructor> instructor;

  static constexpr std::string_view kClassName = "Lecture";
  static constexpr auto Fields() {
    using core::Field;
    return std::tuple{Field("id", &Lecture::id), Field("lecture_name", &Lecture::lecture_name),
                      Field("playlist_id", &Lecture::playlist_id),
                      Field("category", &Lecture::category),
                      Field("instructor", &Lecture::instructor)};
  }
};

}  // namespace content
