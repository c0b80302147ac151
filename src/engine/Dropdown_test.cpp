/*
 * Exercises the dropdown from its index rules up to real taps through the event system, and its
 * creation from templates. The fixture sets up three canvases of different order and records each
 * reported index in a vector. List tests step the loop before opening, so that the dropdown has a
 * screen rectangle to place the card by. Expected rectangles are in screen pixels, half the
 * reference values.
 */
#include "engine/Dropdown.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Image.h"
#include "engine/TemplateLoader.h"
#include "engine/TestLoop.h"
#include "engine/TestRects.h"
#include "engine/ToolkitClasses.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::shared_ptr<DropdownOption> Option(std::string text) {
  auto option = std::make_shared<DropdownOption>();
  option->text = std::move(text);
  return option;
}

Vector2 Center(const Rect& r) {
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// A window half the reference size (0.5 screen px per reference px) with the
// main canvas, an overlay canvas above it and a backdrop canvas below both
// (created last, so order and not creation decides); the dropdown sits on the
// main canvas at reference (100, 300), 600 x 120.
class DropdownTest : public ::testing::Test {
 protected:
  DropdownTest() {
    loop.engine().ui().SetScreenSize({540, 960});
    MakeCanvas(main, 0);
    MakeCanvas(overlay, 5);
    MakeCanvas(backdrop, -2);
    // On screen this is x 50 to 350 and y 150 to 210.
    Place(object, 100, 300, 600, 120);
    object.AddComponent<Image>();
    GameObject& label = object.CreateChild("Label");
    caption = &label.AddComponent<Text>();
    dropdown = &object.AddComponent<Dropdown>();
    dropdown->captionText.Set(caption);
    // Records each reported index in order, so tests can check both the values and that nothing
    // extra was raised.
    dropdown->onValueChanged.AddListener([this](int v) { events.push_back(v); });
  }

  static void MakeCanvas(GameObject& root, int order) {
    root.AddComponent<Canvas>().sortingOrder = order;
    root.AddComponent<CanvasScaler>();
  }

  void AddSubjects() {
    for (const char* name : {"Matematik", "Fizik", "Kimya"})
      dropdown->AddOption(Option(name));
  }

  Rect ScreenRect(const GameObject& o) {
    // Laying out first makes rectangles current for objects created or moved since the last frame.
    loop.engine().ui().Layout();
    auto rect = loop.engine().ui().ScreenRect(o);
    EXPECT_TRUE(rect.has_value()) << o.Path();
    // A missing rectangle fails the test but yields an empty one, so the remaining checks still
    // run.
    return rect.value_or(Rect{});
  }

  GameObject& Row(int index) {
    // Needs an open list: list() is dereferenced without a check, and at() throws for an index
    // past the last row.
    GameObject* rows = dropdown->list()->Find("Card/Content");
    return *rows->children().at(static_cast<size_t>(index));
  }

  void Tap(Vector2 at) {
    loop.engine().ui().events().PointerDown(at);
    loop.engine().ui().events().PointerUp(at);
    // The step lets the frame finish, so objects destroyed by the tap are gone before the next
    // check.
    loop.Step();
  }

  std::vector<int> events;  // outlives the loop
  TestLoop loop;
  GameObject& main = loop.scene().CreateObject("Main");
  GameObject& overlay = loop.scene().CreateObject("Overlay");
  GameObject& backdrop = loop.scene().CreateObject("Backdrop");
  GameObject& object = main.CreateChild("Dropdown");
  Text* caption = nullptr;
  Dropdown* dropdown = nullptr;
};

TEST_F(DropdownTest, ValueFollowsTheOptionsAndEventsReportOnlyChanges) {
  EXPECT_EQ(dropdown->value(), -1);
  dropdown->SetValue(2);  // nothing to choose
  EXPECT_EQ(dropdown->value(), -1);

  dropdown->AddOption(Option("Türkçe"));
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(caption->text, "Türkçe");
  dropdown->AddOption(Option("Tarih"));
  dropdown->AddOption(Option("Coğrafya"));
  EXPECT_EQ(dropdown->value(), 0);  // later options do not move the choice
  EXPECT_THAT(events, IsEmpty());

  struct Step {
    int set;
    int value;
    const char* caption;
  };
  // Covers a plain change, the same index again, one past the end clamped to 2, a negative one
  // clamped to 0, and a last plain change.
  const Step steps[] = {{2, 2, "Coğrafya"},
                        {2, 2, "Coğrafya"},
                        {9, 2, "Coğrafya"},
                        {-4, 0, "Türkçe"},
                        {1, 1, "Tarih"}};
  for (const Step& step : steps) {
    dropdown->SetValue(step.set);
    EXPECT_EQ(dropdown->value(), step.value) << "set " << step.set;
    EXPECT_EQ(caption->text, step.caption) << "set " << step.set;
  }
  // Five calls raise three events: the repeated 2 and the 9 clamped to 2 leave the index as it
  // was.
  EXPECT_THAT(events, ElementsAre(2, 0, 1));

  dropdown->SetValueWithoutNotify(2);
  EXPECT_EQ(caption->text, "Coğrafya");
  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->value(), -1);
  EXPECT_EQ(caption->text, "");
  // Neither the silent set nor clearing the options added an event.
  EXPECT_THAT(events, ElementsAre(2, 0, 1));
}

TEST_F(DropdownTest, ListOpensOnTheTopCanvasBelowTheDropdown) {
  AddSubjects();
  dropdown->SetValueWithoutNotify(1);
  loop.Step();
  dropdown->OnPointerClick(PointerEvent{});
  ASSERT_TRUE(dropdown->IsExpanded());
  GameObject* list = dropdown->list();
  // The overlay has order 5 against 0 and -2, so it is chosen although the dropdown lives on the
  // main canvas.
  EXPECT_EQ(list->parent(), &overlay);

  GameObject* blocker = list->Find("Blocker");
  ASSERT_NE(blocker, nullptr);
  EXPECT_EQ(blocker->GetComponent<Image>()->color.a, 0);
  EXPECT_TRUE(blocker->GetComponent<Image>()->raycastTarget);
  // The blocker must cover the whole window, or some taps outside the card would not close the
  // list.
  EXPECT_EQ(ScreenRect(*blocker), (Rect{0, 0, 540, 960}));

  // The card starts at the dropdown's bottom edge and is as wide as it.
  const Rect own = ScreenRect(object);
  const Rect card = ScreenRect(*list->Find("Card"));
  EXPECT_FLOAT_EQ(card.x, own.x);
  EXPECT_FLOAT_EQ(card.y, own.Bottom());
  EXPECT_FLOAT_EQ(card.width, own.width);
  EXPECT_EQ(list->Find("Card")->GetComponent<Image>()->color, (Color{255, 255, 255, 255}));

  ASSERT_EQ(list->Find("Card/Content")->children().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    GameObject& row = Row(i);
    EXPECT_NE(row.GetComponent<Button>(), nullptr);
    // Dividing by the scale of 0.5 brings the height back to reference pixels.
    EXPECT_GE(ScreenRect(row).height / 0.5f, 120);
    const Text* label = row.GetComponentInChildren<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, dropdown->options()[static_cast<size_t>(i)]->text);
    EXPECT_EQ(label->fontSize, 44);
    EXPECT_EQ(label->color, (Color{0x1F, 0x29, 0x33, 0xFF}));
    // Index 1 was chosen before opening; only that row may carry the mark and bold text.
    const bool chosen = i == 1;
    EXPECT_EQ(row.Find("Checkmark") != nullptr, chosen);
    EXPECT_EQ(label->fontStyle == FontStyle::Bold, chosen);
    GameObject* divider = row.Find("Divider");
    EXPECT_EQ(divider != nullptr, i < 2);  // between rows only
    if (divider) EXPECT_EQ(divider->GetComponent<Image>()->color, (Color{0xE1, 0xE5, 0xEB, 0xFF}));
  }
  // Rows follow each other down the card.
  EXPECT_FLOAT_EQ(ScreenRect(Row(1)).y, ScreenRect(Row(0)).Bottom());
}

TEST_F(DropdownTest, ChoosingARowSetsTheValueAndClosesTheList) {
  AddSubjects();
  loop.Step();
  dropdown->Show();
  // A weak handle watches the list's objects without keeping them alive.
  std::weak_ptr<GameObject> list = dropdown->list()->weak_from_this();
  // Invokes the click handler directly, so this test does not depend on hit testing.
  Row(2).GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(caption->text, "Kimya");
  EXPECT_THAT(events, ElementsAre(2));
  // The list counts as closed at once, while its objects are only required to be gone after the
  // next step.
  EXPECT_FALSE(dropdown->IsExpanded());
  loop.Step();
  EXPECT_TRUE(list.expired());
}

TEST_F(DropdownTest, TappingTheBlockerClosesWithoutChoosing) {
  AddSubjects();
  loop.Step();
  dropdown->Show();
  dropdown->list()->Find("Blocker")->GetComponent<Button>()->onClick.Invoke();
  EXPECT_FALSE(dropdown->IsExpanded());
  // The first option was chosen when it was added, and dismissing the list leaves it so.
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(DropdownTest, TapsThroughTheEventSystemOpenChooseAndClose) {
  AddSubjects();
  loop.Step();
  // Taken once and reused: the dropdown does not move, so the same point, (200, 180), opens the
  // list and later hits the blocker.
  const Vector2 onDropdown = Center(ScreenRect(object));
  Tap(onDropdown);
  ASSERT_TRUE(dropdown->IsExpanded());
  Tap(Center(ScreenRect(Row(1))));
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->value(), 1);

  Tap(onDropdown);
  ASSERT_TRUE(dropdown->IsExpanded());
  Tap(onDropdown);  // the blocker covers the dropdown: this tap closes
  EXPECT_FALSE(dropdown->IsExpanded());
  Tap({10, 950});  // nothing open any more, nothing happens
  EXPECT_FALSE(dropdown->IsExpanded());
  // One choice was made in the whole sequence; opening and dismissing report nothing.
  EXPECT_THAT(events, ElementsAre(1));
}

TEST_F(DropdownTest, ListOpensAboveWhenThereIsNoRoomBelow) {
  AddSubjects();
  // The dropdown now ends at 1820 of 1920, leaving 100 below for a card of 384, which fits in the
  // 1700 above.
  Place(object, 100, 1700, 600, 120);
  loop.Step();
  dropdown->Show();
  const Rect card = ScreenRect(*dropdown->list()->Find("Card"));
  EXPECT_FLOAT_EQ(card.Bottom(), ScreenRect(object).y);
  EXPECT_GT(card.height, 0);
}

TEST_F(DropdownTest, LongListStaysOnTheScreenAndScrolls) {
  // Thirty rows need 24 + 30 * 120 = 3624 reference pixels, more than the whole canvas of 1920.
  for (int i = 0; i < 30; ++i)
    dropdown->AddOption(Option("Konu " + std::to_string(i + 1)));
  loop.Step();
  dropdown->Show();
  loop.Step();
  const Rect card = ScreenRect(*dropdown->list()->Find("Card"));
  EXPECT_FLOAT_EQ(card.y, ScreenRect(object).Bottom());  // more room below than above
  // Below the dropdown are 1920 - 420 = 1500 reference pixels; the card is cut to that and ends at
  // the window's bottom edge.
  EXPECT_FLOAT_EQ(card.Bottom(), 960);
  const float firstRow = ScreenRect(Row(0)).y;
  loop.engine().ui().events().Scroll(Center(card), -3);  // towards the user: down the list
  loop.Step();
  // Scrolling down the list moves the first row up, to a smaller y.
  EXPECT_LT(ScreenRect(Row(0)).y, firstRow);
  // The tap aims at the row's position after scrolling, so it also checks that hits follow the
  // moved content.
  Tap(Center(ScreenRect(Row(5))));
  EXPECT_EQ(dropdown->value(), 5);
  EXPECT_FALSE(dropdown->IsExpanded());
}

TEST_F(DropdownTest, ListClosesWhenTheDropdownGoesAwayAndNeverOpensEmptyOrDisabled) {
  // No option has been added yet, so Show must leave without building anything.
  dropdown->Show();
  EXPECT_FALSE(dropdown->IsExpanded());  // no options
  AddSubjects();
  dropdown->interactable = false;
  // The interactable check sits in the click handler, so the test goes through it and not through
  // Show.
  dropdown->OnPointerClick(PointerEvent{});
  EXPECT_FALSE(dropdown->IsExpanded());
  dropdown->interactable = true;

  dropdown->Show();
  std::weak_ptr<GameObject> list = dropdown->list()->weak_from_this();
  // Deactivating the object runs OnDisable, which hides the list although it sits under the
  // overlay canvas.
  object.SetActive(false);
  EXPECT_FALSE(dropdown->IsExpanded());
  loop.Step();
  EXPECT_TRUE(list.expired());

  object.SetActive(true);
  dropdown->Show();
  // The first list has expired, so the handle is pointed at the newly built one.
  list = dropdown->list()->weak_from_this();
  // This time the whole object is destroyed, which must take the list with it as well.
  object.Destroy();
  loop.Step();
  EXPECT_TRUE(list.expired());
}

TEST(DropdownTemplateTest, OptionsComeFromTextsAndTheValueIsKeptWhateverTheFieldOrder) {
  // Templates name classes by text, so these must be registered before anything is instantiated.
  RegisterToolkitClasses();
  TestLoop loop;
  const char* description = R"({
    "name": "Form",
    "components": [{"class": "Canvas"}],
    "children": [{"name": "Subject",
      "components": [{"class": "Image"}, {"class": "Dropdown", "fields": {
          "value": 2, "options": ["Biyoloji", "Kimya", "Fizik"], "captionText": "Label",
          "onValueChanged": [], "interactable": false}}],
      "children": [{"name": "Label", "components": [{"class": "Text"}]}]}]
  })";
  GameObject& form =
      TemplateLoader::Instantiate(loop.scene(), nlohmann::json::parse(description), nullptr);
  auto* dropdown = form.Find("Subject")->GetComponent<Dropdown>();
  ASSERT_NE(dropdown, nullptr);
  ASSERT_EQ(dropdown->options().size(), 3u);
  EXPECT_EQ(dropdown->options()[1]->text, "Kimya");
  EXPECT_EQ(dropdown->value(), 2);
  // Index 2 is the third text; the caption shows it although the template gives the label no text.
  EXPECT_EQ(form.Find("Subject/Label")->GetComponent<Text>()->text, "Fizik");
  EXPECT_FALSE(dropdown->interactable);

  // This is valid JSON, but the options are numbers where texts are expected, so it is
  // instantiating that throws, not parsing.
  const auto invalid = nlohmann::json::parse(R"({"name": "Bad", "components": [
      {"class": "Dropdown", "fields": {"options": [1, 2]}}]})");
  EXPECT_THROW(TemplateLoader::Instantiate(loop.scene(), invalid, nullptr), TemplateError);
}

TEST(DropdownTemplateTest, TemplateWithoutValueChoosesTheFirstOption) {
  RegisterToolkitClasses();
  TestLoop loop;
  const auto description = nlohmann::json::parse(R"({"name": "D", "components": [
      {"class": "Dropdown", "fields": {"options": ["A", "B"]}}]})");
  GameObject& made = TemplateLoader::Instantiate(loop.scene(), description, nullptr);
  // The index starts at -1 and is clamped into the two options, which gives 0.
  EXPECT_EQ(made.GetComponent<Dropdown>()->value(), 0);
}

}  // namespace
}  // namespace engine
