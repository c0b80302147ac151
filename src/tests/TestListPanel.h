#pragma once
// TestListPanel: the free test list of the test catalogue screen. The content
// store hands it each unit of a free test page, newest first within the page
// (through content::ContentScreens). For now it keeps the units it was handed,
// in order; the rows, their ticks and the paging come with the catalogue
// screen. Found by class (ui::UIPanel::Find). Main thread only.

#include <memory>
#include <vector>

#include "storage/TestUnit.h"
#include "ui/UIPanel.h"

namespace tests {

class TestListPanel : public ui::UIPanel {
 public:
  // The units handed to SpawnElement, in call order.
  std::vector<std::shared_ptr<storage::TestUnit>> spawnedUnits;

  // Adds `item` at the end of the list.
  void SpawnElement(std::shared_ptr<storage::TestUnit> item);

  static void RegisterClass();
};

}  // namespace tests
