#pragma once
// PersonalTestListPanel: the tests the student saved (from notifications), on
// the test catalogue screen: one row per entry of
// storage::DatabaseController::personalTests, in list order, rebuilt each
// time the panel becomes visible. While there are no rows, `emptyHint` (a
// friendly label of the layout) is shown instead.
//
// The rows are objects of the UI tree under `contents`; `testElements` holds
// weak references. Main thread only. Failure: a missing row template or
// `contents` throws (see TestElement::Make).

#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentRef.h"
#include "engine/ObjectRef.h"
#include "storage/TestUnit.h"
#include "tests/TestElement.h"
#include "ui/UIPanel.h"

namespace tests {

class PersonalTestListPanel : public ui::UIPanel {
 public:
  // The row template's name under "uiElements/".
  std::string testElement = "TestElement";
  // The list area the rows go under.
  engine::ObjectRef contents;
  // The rows, in the order they were added.
  std::vector<engine::ComponentRef<TestElement>> testElements;
  // Shown while the list has no rows; may be none.
  engine::ObjectRef emptyHint;

  // Adds a row for `item` at the end of the list.
  void SpawnElement(std::shared_ptr<storage::TestUnit> item);
  // Removes every row from testElements and from the screen.
  void DestroyElements();
  // One row per personal test, in order, then the hint when there is none.
  void SpawnElements();
  // DestroyElements, then SpawnElements.
  void UpdateElements();

  // Each time the panel becomes visible: UpdateElements.
  void OnEnable() override;

  static void RegisterClass();
};

}  // namespace tests
