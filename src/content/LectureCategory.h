#pragma once
// LectureCategory: the subject of a lecture, by id and name. A plain record;
// read as part of Lecture.

#include <cstdint>
#include <string>

#include "core/RecordFields.h"

namespace content {

struct LectureCategory {
  int32_t id = 0;
  std::string name;

  static constexpr std::string_view kClassName = "LectureCategory";
  static constexpr auto Fields() {
    using core::Field;
    return std::tuple{Field("id", &LectureCategory::id), Field("name", &LectureCategory::name)};
  }
};

}  // namespace content
