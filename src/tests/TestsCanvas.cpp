/*
 * Runs the two-tab catalogue screen. Each tab handler asks the panel collection for its panel by
 * type, then MarkTabs recomputes both marks from which panel objects are active. No current tab is
 * stored here, so OnShow can bring the marks back in line with the panels at each showing.
 */
#include "tests/TestsCanvas.h"

#include "content/APIParser.h"
#include "engine/ClassRegistry.h"

namespace tests {

void TestsCanvas::Awake() {
  ui::UICanvas::Awake();
  apiParser().ParseFreeTests(0);  // runs on; the rows arrive by TestListPanel::SpawnElement
}

void TestsCanvas::OnShow() {
  MarkTabs();
}

void TestsCanvas::ShowFreeTests() {
  if (ui::UIPanelCollection* collection = tabs.get()) collection->Switch<TestListPanel>();
  MarkTabs();
}

void TestsCanvas::ShowPersonalTests() {
  if (ui::UIPanelCollection* collection = tabs.get()) collection->Switch<PersonalTestListPanel>();
  MarkTabs();
}

// Runs after the switch, because it reads the panels' resulting state. A missing panel counts as
// not shown, and a missing tab is skipped.
void TestsCanvas::MarkTabs() {
  auto shown = [](const ui::UIPanel* panel) {
    return panel != nullptr && panel->gameObject().ActiveSelf();
  };
  if (CatalogueTab* tab = freeTestsTab.get()) tab->Mark(shown(testListPanel.get()));
  if (CatalogueTab* tab = personalTestsTab.get()) tab->Mark(shown(personalTestListPanel.get()));
}

void TestsCanvas::RegisterClass() {
  engine::ClassRegistry::Register<TestsCanvas>("TestsCanvas")
      .Base<ui::UICanvas>()
      .Field("testListPanel", &TestsCanvas::testListPanel)
      .Field("personalTestListPanel", &TestsCanvas::personalTestListPanel)
      .Field("tabs", &TestsCanvas::tabs)
      .Field("freeTestsTab", &TestsCanvas::freeTestsTab)
      .Field("personalTestsTab", &TestsCanvas::personalTestsTab)
      .Method("ShowFreeTests", &TestsCanvas::ShowFreeTests)
      .Method("ShowPersonalTests", &TestsCanvas::ShowPersonalTests);
}

}  // namespace tests
