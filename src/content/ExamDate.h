#pragma once
// ExamDate: one exam of the countdown on the main menu: its id, name and date.
// A plain record; read from the exams body, owned by the content store.

#include <cstdint>
#include <string>

#include "core/DateTime.h"
#include "core/RecordFields.h"

namespace content {

struct ExamDate {
  int32_t id = 0;
  std::string name;
  core::DateTime date;

  static constexpr std::string_view kClassName = "ExamDate";
  static constexpr auto Fields() {
    using core::Field;
    return std::tuple{Field("id", &ExamDate::id), Field("name", &ExamDate::name),
                      Field("date", &ExamDate::date)};
  }
};

}  // namespace content
