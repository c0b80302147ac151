// Message boxes and progress overlays on the real layout templates: what a
// box shows, its buttons and their actions through real taps, closing by
// time, the one-overlay rule, and that both keep taps from the screen beneath.

#include "ui/PopupPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/TemplateLoader.h"
#include "ui/OverlayTest.h"
#include "ui/PreloaderPanel.h"

namespace ui {
namespace {

using Strings = std::vector<std::string>;

// Adds nothing to the fixture. The separate name gives these tests their own suite, and each test
// starts with a new scene, clock and tap count.
class PopupPanelTest : public OverlayTest {};

TEST_F(PopupPanelTest, CreateMakesAHiddenBoxUnderTheRootContainer) {
  PopupPanel& box = PopupPanel::Create("Test Bitti", "Doğru: 3\nYanlış: 1");
  EXPECT_EQ(box.gameObject().parent(), root);
  EXPECT_FALSE(box.gameObject().ActiveSelf());
  EXPECT_EQ(box.title->text, "<TEST=BITTI>");
  EXPECT_EQ(box.body->text, "Doğru: 3\nYanlış: 1");  // never transformed
  EXPECT_TRUE(Labels(box).empty());
  box.Show();
  EXPECT_TRUE(box.gameObject().ActiveInHierarchy());
}

TEST_F(PopupPanelTest, MessageBoxWithoutButtonRemovesTheOverlayAndStaysOpen) {
  // An overlay has to be up first, or the check that the message box removes it would pass without
  // proving anything.
  PreloaderPanel::Show("Yükleniyor...");
  loop.Step();
  PopupPanel& box = caller->ShowMessageBox("Bilgi", "Kaydedildi.", {}, false);
  EXPECT_TRUE(box.gameObject().ActiveInHierarchy());
  EXPECT_EQ(box.title->text, "<BILGI>");
  EXPECT_EQ(box.body->text, "Kaydedildi.");
  EXPECT_TRUE(Labels(box).empty());
  // Open skips destroyed components, so the overlay already counts as gone in the frame that
  // destroyed it. The search at the end of the test has no such filter and proves that the object
  // has left the tree.
  EXPECT_TRUE(Open<PreloaderPanel>().empty());

  engine::ComponentRef<PopupPanel> kept(&box);
  // Ten seconds in steps of 0.05 are 200 frames, in which a box without a button must not close by
  // itself. The handle is asserted before it is followed, because the plain reference would dangle
  // if the box had closed.
  RunFor(10);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->gameObject().ActiveInHierarchy());
  EXPECT_TRUE(loop.scene()
                  .FindObjectsOfType<PreloaderPanel>(engine::Search::IncludeInactive)
                  .empty());  // gone from the tree, not only hidden
}

TEST_F(PopupPanelTest, MessageBoxButtonRunsOnClickThenCloses) {
  struct Case {
    const char* name;
    bool withOnClick;
    std::string okButton;
  };
  // The second case passes an empty function, so it shows that a button without an action still
  // closes the box.
  for (const Case& c : {Case{"with an action", true, "Tamam"}, Case{"without", false, "Devam"}}) {
    SCOPED_TRACE(c.name);
    int clicks = 0;
    bool openDuringClick = false;
    engine::ComponentRef<PopupPanel> kept;
    std::function<void()> onClick;
    if (c.withOnClick) {
      // The handle is captured by reference and filled only after the box exists, which is in time
      // because the action first runs at the tap. Reading it inside the action shows whether the
      // box is still open at that moment, and so that closing comes after the action.
      onClick = [&] {
        ++clicks;
        openDuringClick = static_cast<bool>(kept);
      };
    }
    kept.Set(&caller->ShowMessageBox("Hata", "Bağlantı kurulamadı.", onClick, true, c.okButton));
    ASSERT_EQ(Labels(*kept.get()), Strings{c.okButton});

    Tap(ButtonOf(*kept.get(), c.okButton));
    EXPECT_FALSE(kept);
    EXPECT_EQ(clicks, c.withOnClick ? 1 : 0);
    // Without an action nothing sets the flag, so it stays false and equals withOnClick in both
    // cases.
    EXPECT_EQ(openDuringClick, c.withOnClick);
    loop.Step();
    EXPECT_TRUE(Open<PopupPanel>().empty());
  }
}

TEST_F(PopupPanelTest, ButtonsKeepTheirOrderAndOnlyClosingOnesClose) {
  Strings ran;
  PopupPanel& box = PopupPanel::Create("Dikkat", "Silinsin mi?");
  box.AddAction(
      "Evet", [&] { ran.push_back("Evet"); }, true);
  box.AddAction(
      "Hayır", [&] { ran.push_back("Hayır"); }, false);
  box.AddAction("Vazgeç", {}, false);
  box.Show();
  engine::ComponentRef<PopupPanel> kept(&box);
  EXPECT_EQ(Labels(box), (Strings{"Evet", "Hayır", "Vazgeç"}));

  // The repeated tap shows that a button that does not close the box keeps working. These three
  // taps add two entries to the list, since the last button has nothing to run.
  for (const char* label : {"Hayır", "Hayır", "Vazgeç"}) {  // Vazgeç: no action at all
    Tap(ButtonOf(box, label));
    ASSERT_TRUE(kept) << label;
  }
  EXPECT_TRUE(box.gameObject().ActiveInHierarchy());
  EXPECT_EQ(ran, (Strings{"Hayır", "Hayır"}));

  // Tapped last because it closes the box, after which no other button could be tried.
  Tap(ButtonOf(box, "Evet"));
  EXPECT_FALSE(kept);
  EXPECT_EQ(ran, (Strings{"Hayır", "Hayır", "Evet"}));
}

TEST_F(PopupPanelTest, ClearActionsRemovesEveryButton) {
  PopupPanel& box = PopupPanel::Create("Soru", "Hangisi?");
  box.AddAction("A", {}, true);
  box.AddAction("B", {}, true);
  box.ClearActions();
  box.AddAction("Tamam", {}, true);
  // The first two buttons are destroyed but remain children until the frame ends. Labels passes
  // over them, so the new button is the only one reported even now.
  EXPECT_EQ(Labels(box), Strings{"Tamam"});
  loop.Step();
  // After the step the container really holds one child, not three.
  EXPECT_EQ(box.panelButtonsGroup->children().size(), 1u);
}

TEST_F(PopupPanelTest, CloseControlBoundInTheLayoutClosesTheBox) {
  PopupPanel& box = caller->ShowMessageBox("Bilgi", "Kapat", {}, false);
  engine::ComponentRef<PopupPanel> kept(&box);
  // Goes through the name given in RegisterClass instead of calling the method directly, so a
  // missing or renamed registration fails here.
  EXPECT_EQ(box.gameObject().SendMessage("PopupButton_Click"), 1);
  EXPECT_FALSE(kept);
}

TEST_F(PopupPanelTest, DisappearClosesAfterItsTimeAndNotBefore) {
  PopupPanel& box = caller->ShowMessageBox("Bilgi", "Kaydedildi.", {}, false);
  engine::ComponentRef<PopupPanel> kept(&box);
  box.Disappear(1);
  // Nine steps of 0.1 stop at 0.9 seconds, short of the limit of 1. The three steps of 0.05 that
  // follow bring the clock to 1.05, just past it.
  RunFor(0.9, 0.1);
  ASSERT_TRUE(kept);
  RunFor(0.15, 0.05);
  EXPECT_FALSE(kept);
  loop.Step();
  EXPECT_TRUE(Open<PopupPanel>().empty());
}

TEST_F(PopupPanelTest, DisappearOfABoxClosedMeanwhileDoesNothing) {
  engine::LogCapture log;
  PopupPanel& closed = caller->ShowMessageBox("Bilgi", "Birinci", {}, true, "Tamam");
  closed.Disappear(1);
  Tap(ButtonOf(closed, "Tamam"));
  loop.Step();  // the closed box's object is freed now
  // A second open box would reveal a timer that closed the wrong one. The two seconds run below go
  // well beyond the first box's limit of one second.
  PopupPanel& other = caller->ShowMessageBox("Bilgi", "İkinci", {}, false);
  engine::ComponentRef<PopupPanel> kept(&other);
  RunFor(2);
  EXPECT_TRUE(kept);
  EXPECT_EQ(Open<PopupPanel>().size(), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PopupPanelTest, SecondProgressOverlayReplacesTheFirst) {
  PreloaderPanel::Show("Yükleniyor...");
  PreloaderPanel& second = PreloaderPanel::Show("Kaydediliyor...");
  // The first overlay is only marked as destroyed by the second Show. The step lets it leave the
  // tree, so that this unfiltered search can expect exactly one.
  loop.Step();
  auto overlays = loop.scene().FindObjectsOfType<PreloaderPanel>(engine::Search::IncludeInactive);
  ASSERT_EQ(overlays.size(), 1u);
  EXPECT_EQ(overlays[0], &second);
  EXPECT_EQ(second.gameObject().parent(), root);
  EXPECT_TRUE(second.gameObject().ActiveInHierarchy());
  EXPECT_EQ(second.body->text, "Kaydediliyor...");

  PreloaderPanel::Hide();
  EXPECT_TRUE(Open<PreloaderPanel>().empty());
  // Capturing starts after the Hide that had an overlay to remove, so only the call with none, and
  // the step after it, could add lines.
  engine::LogCapture log;
  PreloaderPanel::Hide();  // with none: nothing
  loop.Step();
  EXPECT_TRUE(
      loop.scene().FindObjectsOfType<PreloaderPanel>(engine::Search::IncludeInactive).empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(PopupPanelTest, ProgressOverlaySpinnerTurns) {
  PreloaderPanel& overlay = PreloaderPanel::Show("Yükleniyor...");
  auto* spinner = overlay.gameObject().GetComponentInChildren<LoadingIcon>();
  ASSERT_NE(spinner, nullptr);
  EXPECT_TRUE(spinner->rotateForever);
  std::vector<float> angles;
  for (int i = 0; i < 4; ++i) {
    // Each step of 0.11 seconds has to move the rotation by exactly -30, which gives -120 after
    // the fourth.
    loop.Step(0.11);
    angles.push_back(spinner->gameObject().rect.rotation);
  }
  EXPECT_EQ(angles, (std::vector<float>{-30, -60, -90, -120}));
}

TEST_F(PopupPanelTest, OverlaysKeepTapsFromTheScreenBeneath) {
  struct Case {
    const char* name;
    std::function<void(PopupPanelTest&)> show;
    std::function<void(PopupPanelTest&)> close;
  };
  const Case cases[] = {
      {"message box", [](PopupPanelTest& t) { t.caller->ShowMessageBox("Bilgi", "Metin"); },
       [](PopupPanelTest& t) { t.Open<PopupPanel>().front()->PopupButton_Click(); }},
      {"progress overlay", [](PopupPanelTest&) { PreloaderPanel::Show("Yükleniyor..."); },
       [](PopupPanelTest&) { PreloaderPanel::Hide(); }},
  };
  const engine::Vector2 corner{40, 40};  // outside every card
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The control tap of the previous case leaves the count at 1, so it is cleared before each
    // case.
    screenTaps = 0;
    c.show(*this);
    // Gives the new overlay a frame before the tap; the step after closing likewise lets the
    // destroyed object leave the tree before the control tap.
    loop.Step();
    TapAt(corner);
    EXPECT_EQ(screenTaps, 0);
    c.close(*this);
    loop.Step();
    TapAt(corner);
    EXPECT_EQ(screenTaps, 1);  // the control case: the screen does take taps
  }
}

TEST_F(PopupPanelTest, CardIsCentredAndGrowsWithTheBody) {
  // Shows a box, measures its card and button, and closes it again, so that two boxes are never up
  // together. It uses EXPECT because the ASSERT macros return without a value and cannot stand in
  // a lambda that returns a rectangle.
  auto cardOf = [&](const std::string& body) {
    PopupPanel& box = caller->ShowMessageBox("Bilgi", body);
    loop.Step();
    auto card = loop.engine().ui().ScreenRect(*box.title->gameObject().parent());
    auto button = loop.engine().ui().ScreenRect(ButtonOf(box, "Tamam"));
    EXPECT_TRUE(card && button);
    EXPECT_GE(button->height, 120);
    EXPECT_TRUE(card->x <= button->x && button->x + button->width <= card->x + card->width);
    EXPECT_TRUE(card->y <= button->y && button->y + button->height <= card->y + card->height);
    box.PopupButton_Click();
    loop.Step();
    return *card;
  };
  const engine::Rect small = cardOf("Kısa.");
  // Thirty repeats of 24 characters make a body of 720, long enough to add more than 200 to the
  // card's height.
  std::string longer;
  for (int i = 0; i < 30; ++i)
    longer += "Uzun bir açıklama metni ";
  const engine::Rect large = cardOf(longer);
  EXPECT_GT(large.height, small.height + 200);
  for (const engine::Rect& card : {small, large}) {
    // The centre of a 1080 x 1920 screen is 540, 960. A width of 900 leaves 90 on each side and is
    // the same for both bodies, so only the height follows the text.
    EXPECT_NEAR(card.x + card.width / 2, 540, 1);
    EXPECT_NEAR(card.y + card.height / 2, 960, 1);
    EXPECT_NEAR(card.width, 900, 1);
  }
}

TEST_F(PopupPanelTest, MissingTemplatesOrRootContainerAreLayoutErrors) {
  engine::TemplateLibrary empty{::testing::TempDir() + "no-such-folder"};
  UIController::templates = &empty;
  EXPECT_THROW(PopupPanel::Create("Bilgi", "x"), engine::TemplateError);
  EXPECT_THROW(PreloaderPanel::Show("x"), engine::TemplateError);
  // The real templates are put back first, so that the next failure can only come from the missing
  // root container.
  UIController::templates = &templates;
  UIController::Instance().canvas.Set(nullptr);
  EXPECT_THROW(PopupPanel::Create("Bilgi", "x"), std::logic_error);
  // None of the failed calls may leave a partly made box in the scene.
  EXPECT_TRUE(Open<PopupPanel>().empty());
}

}  // namespace
}  // namespace ui
