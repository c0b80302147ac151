#pragma once
// TestListPanel: the free tests of the test catalogue screen, page by page.
// The content store hands it each unit of a free test page, newest first
// within the page (content::APIParser::ParseFreeTests through
// content::ContentScreens); each unit becomes a row at the end of the list.
// Rows are kept for the life of the screen and never removed. Reaching the end
// of the list (the list's ui::ScrollbarController.onReachedToBottom, bound in
// the layout) asks for the next page; there is no last page: one past the end
// brings no rows, and a page that fails is not asked for again.
//
// Found by class (ui::UIPanel::Find). The rows are objects of the UI tree
// under `contents`; `testElements` holds weak references. Main thread only.
// Failure: a missing row template or `contents` throws (see TestElement::Make).

#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentRef.h"
#include "engine/ObjectRef.h"
#include "storage/TestUnit.h"
#include "tests/TestElement.h"
#include "ui/UIPanel.h"

namespace tests {

class TestListPanel : public ui::UIPanel {
 public:
  // The row template's name under "uiElements/".
  std::string testElement = "TestElement";
  // The list area the rows go under.
  engine::ObjectRef contents;
  // The rows, in the order they were added.
  std::vector<engine::ComponentRef<TestElement>> testElements;
  // The last free test page asked for.
  int currentPage = 0;

  // Adds a row for `item` at the end of the list.
  void SpawnElement(std::shared_ptr<storage::TestUnit> item);
  // Shows every row again from its test and solved flag.
  void UpdateElements();
  // The next free test page: currentPage + 1, read without waiting.
  void Scrollbar_OnReachedToBottom();

  // Each time the list becomes visible: UpdateElements, so that ticks set on
  // the test screen show on return.
  void OnEnable() override;

  static void RegisterClass();
};

}  // namespace tests
