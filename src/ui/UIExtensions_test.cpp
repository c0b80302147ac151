// Dropdown helpers: options of the app's own classes go in and come back out
// by index and class.
#include "ui/UIExtensions.h"

#include <gtest/gtest.h>

#include "engine/Dropdown.h"
#include "engine/TestLoop.h"

namespace ui {
namespace {

// Carries a field of its own, so the test can tell that the option object itself comes back and
// not just its text.
struct CategoryOption : engine::DropdownOption {
  int categoryId = 0;
};
// Shares only the base class with CategoryOption, so a cast between the two must fail.
struct OtherOption : engine::DropdownOption {};

TEST(UIExtensions, OptionsOfAnAppClassComeBackByIndexAndClass) {
  engine::TestLoop loop;
  auto& dropdown = loop.scene().CreateObject("Categories").AddComponent<engine::Dropdown>();

  auto first = UIExtensions::AddOption<CategoryOption>(dropdown, "Kişisel");
  // Set after the option was added: reading 7 back below shows that the returned pointer and the
  // dropdown share one object.
  first->categoryId = 7;
  UIExtensions::AddOption<OtherOption>(dropdown, "Diğer");

  ASSERT_EQ(dropdown.options().size(), 2u);
  EXPECT_EQ(dropdown.options()[0]->text, "Kişisel");
  EXPECT_EQ(dropdown.options()[1]->text, "Diğer");
  auto back = UIExtensions::GetOption<CategoryOption>(dropdown, 0);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->categoryId, 7);
  EXPECT_EQ(UIExtensions::GetOption<CategoryOption>(dropdown, 1), nullptr);  // another class
  // With two options, 2 is the first index past the end.
  EXPECT_EQ(UIExtensions::GetOption<CategoryOption>(dropdown, 2), nullptr);
  EXPECT_EQ(UIExtensions::GetOption<CategoryOption>(dropdown, -1), nullptr);
  // Asking for the base class accepts an option of either class.
  EXPECT_NE(UIExtensions::GetOption<engine::DropdownOption>(dropdown, 1), nullptr);
}

}  // namespace
}  // namespace ui
