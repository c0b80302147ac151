#pragma once
// Lectures: one page of the lectures endpoint and the count of all lectures. A
// plain record; the content cache keeps it too.

#include <cstdint>
#include <memory>
#include <vector>

#include "content/Lecture.h"
#include "core/RecordFields.h"

namespace content {

struct Lectures {
  std::vector<std::shared_ptr<Lecture>> lectures;
  int32_t total = 0;

  static constexpr std::string_view kClassName = "Lectures";
  static constexpr auto Fields() {
    using core::Field;
    return std::tuple{Field("lectures", &Lectures::lectures), Field("total", &Lectures::total)};
  }
};

}  // namespace content
