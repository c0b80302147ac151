// The first screens a student meets, on the real scene and layouts: the
// sign-in start panel with the guest choice and its back rule, and the main
// menu with its entries, scanner entry and exit dialog.

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/Text.h"
#include "home/MainMenuCanvas.h"
#include "home/SceneTest.h"
#include "ui/PopupPanel.h"
#include "ui/PreloaderPanel.h"

namespace home {
namespace {

// Shared steps for the tests below: reach a screen, press a button by its label, count dialogs.
// They read the live scene each time, so a test has to run a frame after a press before it checks
// what changed.
class FirstScreensTest : public SceneTest {
 protected:
  // Every active label's text.
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (auto* label : loop.scene().FindObjectsOfType<engine::Text>())
      texts.push_back(label->PlainText());
    return texts;
  }
  bool Shows(const std::string& text) {
    for (const auto& shown : Texts()) {
      // A part of a label is enough, so a test can look for one phrase of a longer body text.
      if (shown.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Submits the active button labelled `label`, as a tap would.
  void Press(const std::string& label) {
    for (auto* button : loop.scene().FindObjectsOfType<engine::Button>()) {
      for (auto* text : button->gameObject().GetComponentsInChildren<engine::Text>()) {
        // Here the whole label has to match, unlike in Shows. The first match is pressed and the
        // search ends, so with two equal labels only one button is submitted.
        if (text->PlainText() == label) {
          engine::EventSystem::Submit(button->gameObject());
          return;
        }
      }
    }
    // FAIL returns from Press only; the calling test is marked failed but carries on with its next
    // line.
    FAIL() << "no active button " << label;
  }
  std::vector<std::string> ButtonLabels(ui::PopupPanel& box) {
    std::vector<std::string> labels;
    for (auto* button : box.gameObject().GetComponentsInChildren<engine::Button>()) {
      if (auto* text = button->gameObject().GetComponentInChildren<engine::Text>())
        labels.push_back(text->PlainText());
    }
    return labels;
  }
  size_t Count(const std::string& what) {
    // Any word other than "popup" counts the preloaders, a misspelt one included.
    if (what == "popup") return loop.scene().FindObjectsOfType<ui::PopupPanel>().size();
    return loop.scene().FindObjectsOfType<ui::PreloaderPanel>().size();
  }
  void Back() {
    loop.engine().ui().events().BackKey();
    loop.Step();
  }
  void ReachSignIn() {
    BuildScene();
    // No game data is stored first, which is what makes the start end at sign-in.
    ASSERT_TRUE(loop.RunUntilWorkDone([&] { return ActiveScreen() == "LoginCanvas"; }));
  }
  void ReachMainMenu(const std::string& theme = "YKS") {
    // The data has to be stored before the scene is built, so that the start finds it and goes to
    // the main menu instead of LoginCanvas.
    StoreGameData(true);
    BuildScene(theme);
    ASSERT_TRUE(loop.RunUntilWorkDone([&] { return ActiveScreen() == "MainMenuCanvas"; }));
  }
};

TEST_F(FirstScreensTest, FirstRunBackKeyOnTheStartPanelDoesNothing) {
  ReachSignIn();
  EXPECT_TRUE(
      loop.scene().Find("Scene/Canvas/LoginCanvas/Panels/Panel_login")->ActiveInHierarchy());
  Back();
  // Half a second is longer than the 0.2 s the main menu waits before its exit dialog, so a
  // delayed dialog would show up here too.
  RunFor(0.5);
  EXPECT_EQ(ActiveScreen(), "LoginCanvas");
  EXPECT_EQ(Count("popup"), 0u);
}

TEST_F(FirstScreensTest, GuestChoiceNoStaysYesSavesAndOpensTheMainMenu) {
  ReachSignIn();
  Press("Misafir olarak devam et");
  loop.Step();
  ASSERT_EQ(Count("popup"), 1u);
  EXPECT_TRUE(Shows("<UYARI>"));
  EXPECT_TRUE(Shows("Misafir olarak devam etmek istiyor musunuz?"));
  auto* box = loop.scene().FindObjectOfType<ui::PopupPanel>();
  EXPECT_EQ(ButtonLabels(*box), (std::vector<std::string>{"Evet", "Hayır"}));

  Press("Hayır");
  loop.Step();
  EXPECT_EQ(Count("popup"), 0u);
  EXPECT_EQ(ActiveScreen(), "LoginCanvas");
  // Declining must leave the saved flag untouched, not just close the box.
  EXPECT_FALSE(db->gameData.isLoginedOnce);

  Press("Misafir olarak devam et");
  loop.Step();
  Press("Evet");
  // The save runs on a worker and may finish within the next frame, so the
  // overlay is looked for before that frame.
  EXPECT_TRUE(Shows("Bir saniye..."));
  loop.Step();
  EXPECT_EQ(Count("popup"), 0u);
  ASSERT_TRUE(loop.RunUntilWorkDone([&] { return ActiveScreen() == "MainMenuCanvas"; }));
  loop.Step();
  EXPECT_EQ(Count("preloader"), 0u);
  EXPECT_TRUE(db->gameData.isLoginedOnce);
  // A lower bound, so further saves of the same record do not fail the test.
  EXPECT_GE(store.writes["game_data"], 1);
}

TEST_F(FirstScreensTest, StartPanelBackGoesToTheMainMenuOnceSignInWasPassed) {
  ReachMainMenu();
  // Sign-in was passed in the stored data, so the back key now has a main menu to return to,
  // unlike on a first run.
  ui::UICanvas::Find("LoginCanvas").Show();
  loop.Step();
  Back();
  EXPECT_EQ(ActiveScreen(), "MainMenuCanvas");
}

TEST_F(FirstScreensTest, MainMenuBackOpensTheExitDialogAfterAFifthOfASecond) {
  ReachMainMenu();
  Back();
  // ShowExitDialog waits 0.2 s: after 0.15 s there must be no dialog yet, and the further 0.1 s
  // brings the total to 0.25 s, past the wait.
  RunFor(0.15, 0.05);
  EXPECT_EQ(Count("popup"), 0u);
  RunFor(0.1, 0.05);
  ASSERT_EQ(Count("popup"), 1u);
  EXPECT_TRUE(Shows("<DIKKAT>"));
  EXPECT_TRUE(Shows("Pusulam uygulamasından çıkmak istiyor musunuz?"));
  EXPECT_TRUE(Shows("5 yıldız vererek"));
  auto* box = loop.scene().FindObjectOfType<ui::PopupPanel>();
  EXPECT_EQ(ButtonLabels(*box), (std::vector<std::string>{"Evet", "Hayır", "Oy Ver"}));

  Press("Hayır");
  loop.Step();
  EXPECT_EQ(Count("popup"), 0u);
  EXPECT_FALSE(loop.engine().QuitRequested());
}

TEST_F(FirstScreensTest, ExitDialogYesSavesAndQuits) {
  ReachMainMenu();
  Back();
  RunFor(0.3);
  Press("Evet");
  // Quitting is waited for rather than checked after one frame, because the save has to finish
  // first.
  ASSERT_TRUE(loop.RunUntilWorkDone([&] { return loop.engine().QuitRequested(); }));
  EXPECT_TRUE(db->readyToQuit);  // saved before quitting
  EXPECT_TRUE(links.opened.empty());
}

TEST_F(FirstScreensTest, ExitDialogVoteOpensTheStorePageAndCloses) {
  ReachMainMenu();
  Back();
  RunFor(0.3);
  Press("Oy Ver");
  RunFor(0.1);
  EXPECT_EQ(links.opened.size(), 1u);
  EXPECT_EQ(Count("popup"), 0u);
  EXPECT_FALSE(loop.engine().QuitRequested());
}

TEST_F(FirstScreensTest, BackTwiceQuicklyOpensTwoDialogs) {
  ReachMainMenu();
  // Each press starts its own ShowExitDialog with its own wait, so both dialogs are there after
  // 0.3 s.
  Back();
  Back();
  RunFor(0.3);
  EXPECT_EQ(Count("popup"), 2u);
}

TEST_F(FirstScreensTest, EntryWithoutItsScreenSaysSo) {
  ReachMainMenu();
  // This entry takes the branch of OpenEntry for a screen that has no layout template, so a
  // message box opens and the menu stays.
  Press("Ayarlar");
  loop.Step();
  EXPECT_TRUE(Shows("Bu bölüm yakında uygulamaya eklenecek."));
  EXPECT_EQ(ActiveScreen(), "MainMenuCanvas");
  Press("Tamam");
  loop.Step();
  EXPECT_EQ(Count("popup"), 0u);
}

// Each parameter pairs a theme name with whether the scanner entry should be active under it.
class ScannerEntryTest : public FirstScreensTest,
                         public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(ScannerEntryTest, IsHiddenOnlyInTheKpssBuild) {
  ReachMainMenu(GetParam().first);
  // ActiveSelf reads the entry's own flag, the one MainMenuCanvas::OnShow sets, whatever the state
  // of its parents.
  EXPECT_EQ(loop.scene().Find("Scene/Canvas/MainMenuCanvas/Header/QRCode")->ActiveSelf(),
            GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Themes, ScannerEntryTest,
                         ::testing::Values(std::pair{"YKS", true}, std::pair{"KPSS", false},
                                           std::pair{"YDS", true}));

}  // namespace
}  // namespace home
