/*
 * Builds the rows from the stored personal tests by full replacement: enabling the panel destroys
 * the old rows and spawns new ones, so no row is refreshed in place. DestroyElements has to run
 * before SpawnElements, which only appends and would otherwise list the tests twice.
 */
#include "tests/PersonalTestListPanel.h"

#include <stdexcept>
#include <utility>

#include "engine/ClassRegistry.h"
#include "storage/DatabaseController.h"

namespace tests {

void PersonalTestListPanel::SpawnElement(std::shared_ptr<storage::TestUnit> item) {
  engine::GameObject* container = contents.get();
  if (container == nullptr)
    throw std::logic_error("personal test list without contents on " + gameObject().Path());
  testElements.emplace_back(&TestElement::Make(testElement, *container, std::move(item)));
}

void PersonalTestListPanel::DestroyElements() {
  for (const auto& ref : testElements) {
    // A row may already be gone from the tree; its empty reference is passed over and dropped by
    // the clear below.
    if (TestElement* row = ref.get()) row->gameObject().Destroy();
  }
  testElements.clear();
}

void PersonalTestListPanel::SpawnElements() {
  for (const auto& test : database().personalTests) {
    if (test) SpawnElement(test);
  }
  // The hint follows the rows made, not the size of personalTests: a list holding only null
  // entries makes no rows and still shows it.
  if (engine::GameObject* hint = emptyHint.get()) hint->SetActive(testElements.empty());
}

void PersonalTestListPanel::UpdateElements() {
  DestroyElements();
  SpawnElements();
}

void PersonalTestListPanel::OnEnable() {
  UpdateElements();
}

void PersonalTestListPanel::RegisterClass() {
  engine::ClassRegistry::Register<PersonalTestListPanel>("PersonalTestListPanel")
      .Base<ui::UIPanel>()
      .Field("testElement", &PersonalTestListPanel::testElement)
      .Field("contents", &PersonalTestListPanel::contents)
      .Field("emptyHint", &PersonalTestListPanel::emptyHint)
      .Method("UpdateElements", &PersonalTestListPanel::UpdateElements)
      .Method("DestroyElements", &PersonalTestListPanel::DestroyElements)
      .Method("SpawnElements", &PersonalTestListPanel::SpawnElements);
}

}  // namespace tests
