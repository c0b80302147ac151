#pragma once
// TestsCanvas: the test catalogue screen. It lists the free tests of the
// content server (testListPanel, loaded page by page) and the tests the student
// saved (personalTestListPanel); a tab bar switches between the two panels of
// `tabs` and marks the tab of the panel shown. When the screen is created
// (once per run, by ui::UICanvas::Find) it asks for free test page 0; showing
// it again later does not reload.
//
// Created from its layout template and owned by the UI tree. Main thread
// only. REQUIRES: a content::APIParser in the scene when it is created.

#include "engine/ComponentRef.h"
#include "tests/CatalogueTab.h"
#include "tests/PersonalTestListPanel.h"
#include "tests/TestListPanel.h"
#include "ui/UICanvas.h"
#include "ui/UIPanelCollection.h"

namespace tests {

class TestsCanvas : public ui::UICanvas {
 public:
  engine::ComponentRef<TestListPanel> testListPanel;
  engine::ComponentRef<PersonalTestListPanel> personalTestListPanel;
  engine::ComponentRef<ui::UIPanelCollection> tabs;
  engine::ComponentRef<CatalogueTab> freeTestsTab;
  engine::ComponentRef<CatalogueTab> personalTestsTab;

  // Registers the panels, then starts the read of free test page 0.
  void Awake() override;
  // Marks the tab of the panel shown.
  void OnShow() override;

  // The tabs: show that panel only and mark its tab.
  void ShowFreeTests();
  void ShowPersonalTests();

  static void RegisterClass();

 private:
  void MarkTabs();
};

}  // namespace tests
