#pragma once
// TestScreenCanvas: the screen on which the student solves one test. It is
// opened from the test catalogue and from notifications; showing it hides the
// other screens without recording them in the history, then starts an attempt
// on its TestScreenPanel. Created from its layout template by
// ui::UICanvas::Find<TestScreenCanvas>(). Main thread only.

#include <memory>

#include "engine/ComponentRef.h"
#include "storage/TestUnit.h"
#include "ui/UICanvas.h"

namespace tests {

class TestScreenPanel;

class TestScreenCanvas : public ui::UICanvas {
 public:
  engine::ComponentRef<TestScreenPanel> testScreenPanel;

  // Shows the screen (silent show, then OnShow) with an attempt on `testUnit`.
  // `fromNotification`: the test came from a push notification, so its end
  // offers saving it as a personal test. Back then leads to the main menu,
  // else to the test catalogue. A test without questions (or none) is not
  // opened: a message box says so instead.
  void Show(std::shared_ptr<storage::TestUnit> testUnit, bool fromNotification);
  using ui::UICanvas::Show;

  static void RegisterClass();
};

}  // namespace tests
