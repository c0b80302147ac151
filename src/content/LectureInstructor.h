#pragma once
// LectureInstructor: the teacher of a lecture: name and the picture name of the
// teacher's photo. A plain record; read as part of Lecture.

#include <string>

#include "core/RecordFields.h"

namespace content {

struct LectureInstructor {
  std::string name;
  std::string photo;

  static constexpr std::string_view kClassName = "LectureInstructor";
  static constexpr auto Fields() {
    using core::Field;
    return std::tuple{Field("name", &LectureInstructor::name),
                      Field("photo", &LectureInstructor::photo)};
  }
};

}  // namespace content
