// The header title: the visible screen's header is found and set.
#include "ui/HeaderText.h"

#include <gtest/gtest.h>

#include "engine/TestLoop.h"
#include "engine/Text.h"

namespace ui {
namespace {

using engine::GameObject;

// The Text is added to the same object, because the HeaderText reaches its label through
// element().
HeaderText& MakeHeader(GameObject& screen) {
  GameObject& title = screen.CreateChild("Title");
  title.AddComponent<engine::Text>();
  return title.AddComponent<HeaderText>();
}

TEST(HeaderText, TheVisibleScreensHeaderIsFoundAndSet) {
  engine::TestLoop loop;
  GameObject& hidden = loop.scene().CreateObject("Hidden");
  GameObject& shown = loop.scene().CreateObject("Shown");
  // Made first, so a lookup that ignored the active state could return this header.
  MakeHeader(hidden);
  HeaderText& header = MakeHeader(shown);
  hidden.SetActive(false);

  ASSERT_EQ(HeaderText::GetActive(), &header);
  HeaderText::GetActive()->Set("Deneme Sınavları");
  EXPECT_EQ(header.element().text, "Deneme Sınavları");

  // With both screens inactive the lookup must give null, not the last header found.
  shown.SetActive(false);
  EXPECT_EQ(HeaderText::GetActive(), nullptr);
}

}  // namespace
}  // namespace ui
