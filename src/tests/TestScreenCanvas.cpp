#include "tests/TestScreenCanvas.h"

#include "engine/ClassRegistry.h"

namespace tests {

void TestScreenCanvas::Show(std::shared_ptr<storage::TestUnit>, bool) {
  SilentShow();
  OnShow();
}

void TestScreenCanvas::RegisterClass() {
  engine::ClassRegistry::Register<TestScreenCanvas>("TestScreenCanvas").Base<ui::UICanvas>();
}

}  // namespace tests
