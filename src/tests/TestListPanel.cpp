/*
 * Grows a list of rows page by page and refreshes them in place. Reaching the bottom only requests
 * a page; its units come back later through SpawnElement, while enabling the panel runs Initialize
 * again on the rows already there.
 */
#include "tests/TestListPanel.h"

#include <stdexcept>
#include <utility>

#include "content/APIParser.h"
#include "engine/ClassRegistry.h"

namespace tests {

void TestListPanel::SpawnElement(std::shared_ptr<storage::TestUnit> item) {
  engine::GameObject* container = contents.get();
  if (container == nullptr)
    throw std::logic_error("test list without contents on " + gameObject().Path());
  testElements.emplace_back(&TestElement::Make(testElement, *container, std::move(item)));
}

void TestListPanel::UpdateElements() {
  for (const auto& ref : testElements) {
    if (TestElement* row = ref.get()) row->Initialize();
  }
}

void TestListPanel::Scrollbar_OnReachedToBottom() {
  // The counter moves before the request, not when rows arrive: from page 1, two events in a row
  // ask for pages 2 and 3 even if 2 is still being read.
  ++currentPage;
  apiParser().ParseFreeTests(currentPage);  // runs on; the rows arrive by SpawnElement
}

void TestListPanel::OnEnable() {
  UpdateElements();
}

void TestListPanel::RegisterClass() {
  engine::ClassRegistry::Register<TestListPanel>("TestListPanel")
      .Base<ui::UIPanel>()
      .Field("testElement", &TestListPanel::testElement)
      .Field("contents", &TestListPanel::contents)
      .Method("UpdateElements", &TestListPanel::UpdateElements)
      .Method("Scrollbar_OnReachedToBottom", &TestListPanel::Scrollbar_OnReachedToBottom);
}

}  // namespace tests
