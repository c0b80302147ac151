/*
 * Makes a catalogue row and ties it to the solved flag of its test. Make instantiates the
 * template, sets the test and fills in the labels; Start later connects the tap and the tick. From
 * then on a tap opens the test screen and a tick writes straight to the record in the database,
 * which Initialize reads again on each refresh, so the row keeps no solved flag of its own.
 */
#include "tests/TestElement.h"

#include <stdexcept>
#include <utility>

#include "engine/ClassRegistry.h"
#include "storage/DatabaseController.h"
#include "tests/TestScreenCanvas.h"
#include "ui/LayoutTemplates.h"
#include "ui/UICanvas.h"

namespace tests {

TestElement& TestElement::Make(const std::string& templateName, engine::GameObject& contents,
                               std::shared_ptr<storage::TestUnit> unit) {
  auto& row = ui::LayoutTemplates::Instantiate<TestElement>(templateName, contents);
  // The test has to be set before Initialize, which throws without one.
  row.testUnit = std::move(unit);
  try {
    row.Initialize();
  } catch (...) {
    // The row already hangs under `contents` here, so a failed Initialize has to take it out
    // before the error goes on.
    row.gameObject().Destroy();
    throw;
  }
  return row;
}

void TestElement::Initialize() {
  if (!testUnit) throw std::logic_error("test row without its test on " + gameObject().Path());
  const bool solved = database().GetTestUnitData(testUnit->name)->isSolved;
  // List panels may call Initialize again after Start has connected the tick; setting it silently
  // keeps a refresh from running IsSolved_ValueChanged.
  if (engine::Toggle* tick = isSolved.get()) tick->SetIsOnWithoutNotify(solved);
  if (engine::Text* label = title.get()) label->text = testUnit->name;
  if (engine::Text* count = questionCount.get())
    count->text = std::to_string(testUnit->questions.size());
}

void TestElement::Button_Click() {
  if (!testUnit) return;  // a row not made by Make shows no test
  ui::UICanvas::Find<TestScreenCanvas>().Show(testUnit, false);
}

void TestElement::IsSolved_ValueChanged(bool value) {
  if (!testUnit) return;
  database().GetTestUnitData(testUnit->name)->isSolved = value;
}

void TestElement::Start() {
  std::weak_ptr<engine::Component> self = weak_from_this();
  auto row = [self]() -> TestElement* {
    auto locked = self.lock();
    // Holding the memory is not enough: a component can be locked and yet no longer alive, and
    // then the callbacks do nothing.
    return locked && locked->IsAlive() ? static_cast<TestElement*>(locked.get()) : nullptr;
  };
  element().onClick.AddListener([row] {
    if (TestElement* alive = row()) alive->Button_Click();
  });
  if (engine::Toggle* tick = isSolved.get()) {
    tick->onValueChanged.AddListener([row](bool value) {
      if (TestElement* alive = row()) alive->IsSolved_ValueChanged(value);
    });
  }
}

void TestElement::RegisterClass() {
  engine::ClassRegistry::Register<TestElement>("TestElement")
      .Field("title", &TestElement::title)
      .Field("questionCount", &TestElement::questionCount)
      .Field("isSolved", &TestElement::isSolved)
      .Method("Initialize", &TestElement::Initialize)
      .Method("Button_Click", &TestElement::Button_Click);
}

}  // namespace tests
