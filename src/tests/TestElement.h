#pragma once
// TestElement: one row of the test catalogue: a test's name, its number of
// questions and its solved tick. Tapping the row opens the test screen on the
// row's test; the tick shows and sets the solved flag kept for the test's name
// (storage::DatabaseController::GetTestUnitData), so rows of tests with one
// name share it.
//
// Rows are made from a layout template by the catalogue's list panels (Make),
// which own them through the UI tree. The row's tap and tick are connected
// once the row is live (once when first shown), after the Initialize of Make,
// so the value Initialize shows is never taken as the student's change.
// The row's tap is the Button on its own object. Main thread only.

#include <memory>
#include <string>

#include "engine/Button.h"
#include "engine/ComponentRef.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "storage/TestUnit.h"
#include "ui/UIElement.h"

namespace tests {

class TestElement : public ui::UIElementOf<engine::Button> {
 public:
  std::shared_ptr<storage::TestUnit> testUnit;
  engine::ComponentRef<engine::Text> title;
  engine::ComponentRef<engine::Text> questionCount;
  engine::ComponentRef<engine::Toggle> isSolved;

  // A row from the layout template "uiElements/<templateName>", placed as the
  // last child of `contents`, showing `unit`. Throws as
  // ui::LayoutTemplates::Instantiate for a missing template or a template
  // without a TestElement; nothing of a failed row is left behind.
  static TestElement& Make(const std::string& templateName, engine::GameObject& contents,
                           std::shared_ptr<storage::TestUnit> unit);

  // Shows testUnit: the tick from its name's solved flag (the flag's record is
  // made when there is none), the name, and the number of questions ("{0}").
  // Showing never counts as a change of the tick. REQUIRES: testUnit.
  void Initialize();
  // Opens the test screen on testUnit.
  void Button_Click();
  // The student ticked or unticked the row: the solved flag of the name.
  void IsSolved_ValueChanged(bool value);

  // Connects the row's tap and tick.
  void Start() override;

  static void RegisterClass();
};

}  // namespace tests
