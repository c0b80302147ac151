// Typed pop-ups: made from the template named as their class, on the overlay
// layer, shown through the virtual Show, destroyed by Hide.

#include "ui/UIPopup.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/ClassRegistry.h"
#include "platform/ScratchFolder.h"
#include "ui/OverlayTest.h"

namespace ui {
namespace {

// Counts OnShow, so the tests can see that Create ran it exactly once.
class SamplePopup : public UIPopup<SamplePopup> {
 public:
  int shows = 0;
  void OnShow() override { ++shows; }
};

// Left out of the class registry on purpose: Create needs the registered name to find the
// template.
class UnregisteredPopup : public UIPopup<UnregisteredPopup> {};

class UIPopupTest : public OverlayTest {
 protected:
  UIPopupTest() {
    engine::ClassRegistry::Register<SamplePopup>("SamplePopup").Base<UIPanel>();
    std::filesystem::create_directories(folder.path() / "uiElements");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a test reads it. The template is inactive, which leaves activation to Create.
    std::ofstream(folder.path() / "uiElements" / "SamplePopup.json") << R"({
      "name": "SamplePopup", "active": false,
      "components": [{"class": "Image", "fields": {"color": "#0000008C"}},
                     {"class": "SamplePopup"}]})";
    UIController::templates = &popupTemplates;
  }

  // Declared before the library, whose initialiser uses its path.
  platform::ScratchFolder folder;
  engine::TemplateLibrary popupTemplates{folder.path()};
};

TEST_F(UIPopupTest, CreateShowsThePopupOnTheOverlayLayer) {
  SamplePopup& popup = SamplePopup::Create();
  EXPECT_EQ(popup.gameObject().parent(), important);
  EXPECT_TRUE(popup.gameObject().ActiveInHierarchy());
  EXPECT_EQ(popup.shows, 1);

  // The handle is empty right after Hide, while the layer's children are checked only after the
  // step that ends the frame.
  engine::ComponentRef<SamplePopup> kept(&popup);
  popup.Hide();
  EXPECT_FALSE(kept);
  loop.Step();
  EXPECT_TRUE(important->children().empty());

  SamplePopup& again = SamplePopup::Create();  // a new object each time
  EXPECT_EQ(again.shows, 1);
  EXPECT_EQ(important->children().size(), 1u);
}

TEST_F(UIPopupTest, HideThroughThePanelBaseDestroysToo) {
  SamplePopup& popup = SamplePopup::Create();
  engine::ComponentRef<SamplePopup> kept(&popup);
  // Called through the base to prove that Hide is dispatched virtually.
  static_cast<UIPanel&>(popup).Hide();
  EXPECT_FALSE(kept);
}

TEST_F(UIPopupTest, MissingLayerTemplateOrRegistrationFails) {
  EXPECT_THROW(UnregisteredPopup::Create(), std::logic_error);
  UIController::templates = &templates;  // the app's templates have no SamplePopup
  EXPECT_THROW(SamplePopup::Create(), engine::TemplateError);
  UIController::templates = &popupTemplates;
  // Without its tag the overlay layer can't be found.
  important->tag.clear();
  EXPECT_THROW(SamplePopup::Create(), std::logic_error);
  loop.Step();
  // None of the failed calls may leave a half-made pop-up on the layer.
  EXPECT_TRUE(important->children().empty());
}

}  // namespace
}  // namespace ui
