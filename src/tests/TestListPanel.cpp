#include "tests/TestListPanel.h"

#include <utility>

#include "engine/ClassRegistry.h"

namespace tests {

void TestListPanel::SpawnElement(std::shared_ptr<storage::TestUnit> item) {
  spawnedUnits.push_back(std::move(item));
}

void TestListPanel::RegisterClass() {
  engine::ClassRegistry::Register<TestListPanel>("TestListPanel").Base<ui::UIPanel>();
}

}  // namespace tests
