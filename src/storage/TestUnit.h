#pragma once
// TestUnit: one practice test: its questions, when it was made and whether the
// student kept it as a personal test.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/RecordFields.h"
#include "storage/Question.h"

namespace storage {

struct TestUnit {
  int32_t id = 0;
  std::string name;
  std::vector<std::shared_ptr<Question>> questions;
  core::DateTime creationTime;
  bool isPersonal = false;

  static constexpr std::string_view kClassName = "TestUnit";
  static constexpr auto Fields() {
    using core::Field;
    return std::tuple{Field("id", &TestUnit::id), Field("name", &TestUnit::name),
                      Field("questions", &TestUnit::questions),
                      Field("creationTime", &TestUnit::creationTime),
                      Field("isPersonal", &TestUnit::isPersonal)};
  }
};

}  // namespace storage
