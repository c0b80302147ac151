#pragma once
// TestUnitData: what the student marked on one test, keyed by the test's name.

#include <string>

#include "core/RecordFields.h"

namespace storage {

struct TestUnitData {
  std::string name;
  bool isSolved = false;

  static constexpr std::string_view kClassName = "TestUnitData";
  static constexpr auto Fields() {
    using core::Field;
    return std::tuple{Field("name", &TestUnitData::name),
                      Field("isSolved", &TestUnitData::isSolved)};
  }
};

}  // namespace storage
