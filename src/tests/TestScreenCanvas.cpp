#include "tests/TestScreenCanvas.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/ClassRegistry.h"
#include "engine/TemplateLoader.h"
#include "tests/TestScreenPanel.h"
#include "ui/BackButton.h"
#include "ui/PopupPanel.h"

namespace tests {
namespace {

constexpr const char* kNoQuestionsTitle = "Bilgi";
constexpr const char* kNoQuestionsBody = "Bu testte soru bulunmuyor.";
constexpr const char* kCatalogue = "TestsCanvas";
constexpr const char* kMainMenu = "MainMenuCanvas";

// Whether a screen is on display (at start-up from a notification there is
// none yet).
bool AnyScreenShown() {
  const ui::UICanvas* active = ui::UICanvas::activeCanvas();
  return active != nullptr && active->gameObject().ActiveInHierarchy();
}

// Where back leads: the catalogue a test was picked from, the main menu for a
// notification test.
void GoBack(bool fromNotification) {
  ui::UICanvas::Find(fromNotification ? kMainMenu : kCatalogue).Show();
}

}  // namespace

void TestScreenCanvas::Show(std::shared_ptr<storage::TestUnit> testUnit, bool fromNotification) {
  if (!testUnit || testUnit->questions.empty()) {
    // Nothing to solve. Opened from a notification at start-up, nothing else
    // is on screen: the box's button leads to the main menu then.
    ShowMessageBox(
        kNoQuestionsTitle, kNoQuestionsBody,
        [fromNotification] {
          if (fromNotification && !AnyScreenShown()) ui::UICanvas::Find(kMainMenu).Show();
        },
        true, "Tamam");
    return;
  }
  TestScreenPanel* panel = testScreenPanel.get();
  if (panel == nullptr) throw std::logic_error("the test screen's layout has no TestScreenPanel");
  SilentShow();
  OnShow();
  if (ui::BackButton* back = ui::BackButton::GetActive()) {
    back->SetClickAction([fromNotification] { GoBack(fromNotification); });
  }
  panel->Show(std::move(testUnit), fromNotification);
}

void TestScreenCanvas::RegisterClass() {
  engine::ClassRegistry::Register<TestScreenCanvas>("TestScreenCanvas")
      .Base<ui::UICanvas>()
      .Field("testScreenPanel", &TestScreenCanvas::testScreenPanel);
}

}  // namespace tests
