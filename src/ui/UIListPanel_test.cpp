// List panels: one element per item from the element template, in order under
// the container, replaced whole by the next CreateAll and removed by
// DestroyAll; and the active-child count the screens read.
#include "ui/UIListPanel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/ClassRegistry.h"
#include "engine/TemplateLibrary.h"
#include "engine/TemplateLoader.h"
#include "engine/TestLoop.h"
#include "platform/ScratchFolder.h"
#include "ui/TransformExtension.h"
#include "ui/UIController.h"
#include "ui/UIElement.h"

namespace ui {
namespace {

using engine::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Its label can be set by the template or by forEach, so the text shows which of them wrote last.
class RowElement : public UIElement {
 public:
  std::string label;
};

class RowListPanel : public UIListPanel<RowElement, std::string> {};

// Writes real template files to a scratch folder and points the shared template library at them,
// so the tests run the same loading path as a layout.
class UIListPanelTest : public ::testing::Test {
 protected:
  UIListPanelTest() {
    // The name must equal the "class" value in the JSON below, and the class must be registered
    // before a template using it is instantiated.
    engine::ClassRegistry::Register<RowElement>("TestRowElement")
        .Field("label", &RowElement::label);
    Write("Row", R"({ "name": "Row",
        "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "offsetMin": [0, -120] },
        "components": [ { "class": "TestRowElement", "fields": { "label": "empty" } } ],
        "children": [ { "name": "Icon" } ] })");
    // Loads without trouble but carries no components, for the case where the root lacks the
    // element class.
    Write("Bare", R"({ "name": "Bare" })");
    UIController::templates = &templates;
    panel.listTemplate = "Row";
    panel.contents.Set(&contents);
  }
  // The pointer is static and outlives the fixture, so it is cleared before the library member it
  // points to is destroyed.
  ~UIListPanelTest() override { UIController::templates = nullptr; }

  void Write(const std::string& name, const std::string& json) {
    std::filesystem::create_directories(folder.path() / "uiElements");
    std::ofstream(folder.path() / "uiElements" / (name + ".json")) << json;
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    // A dead reference gives a marker instead of a null dereference, so a failed expectation
    // prints something readable.
    for (const auto& ref : panel.listObjects)
      labels.push_back(ref ? ref->label : "(gone)");
    return labels;
  }
  // The labels of the rows under the container, in child order.
  std::vector<std::string> RowsUnderContents() const {
    std::vector<std::string> labels;
    // Assumes that every child is a row: one without a RowElement would dereference null.
    for (const auto& child : contents.children())
      labels.push_back(child->GetComponent<RowElement>()->label);
    return labels;
  }

  platform::ScratchFolder folder;
  // Takes the folder's path on construction, so the folder has to be declared first.
  engine::TemplateLibrary templates{folder.path()};
  engine::TestLoop loop;
  RowListPanel& panel = loop.scene().CreateObject("List").AddComponent<RowListPanel>();
  GameObject& contents = panel.gameObject().CreateChild("Contents");
};

TEST_F(UIListPanelTest, CreateAllMakesOneElementPerItemInOrder) {
  panel.CreateAll({"Türkçe", "Matematik", "Fizik"},
                  [](RowElement& row, const std::string& item) { row.label = item; });
  EXPECT_THAT(Labels(), ElementsAre("Türkçe", "Matematik", "Fizik"));
  // The list and the tree are compared separately, since the panel fills them in separate steps.
  EXPECT_THAT(RowsUnderContents(), ElementsAre("Türkçe", "Matematik", "Fizik"));
  // Each element keeps the template's own layout and children.
  GameObject& first = *contents.children().front();
  EXPECT_EQ(first.rect.anchorMin.y, 1);
  EXPECT_EQ(first.rect.offsetMin.y, -120);
  EXPECT_NE(first.Find("Icon"), nullptr);
}

TEST_F(UIListPanelTest, CreateAllReplacesTheEarlierElements) {
  panel.CreateAll({"a", "b", "c"},
                  [](RowElement& row, const std::string& item) { row.label = item; });
  // A copy, because the next CreateAll clears listObjects and the old references could no longer
  // be examined.
  std::vector<engine::ComponentRef<RowElement>> earlier = panel.listObjects;

  panel.CreateAll({"d", "e"});  // no forEach: the template's values

  EXPECT_THAT(Labels(), ElementsAre("empty", "empty"));
  // The old references read as null at once, before the frame has ended.
  for (const auto& ref : earlier)
    EXPECT_EQ(ref.get(), nullptr);
  loop.Step();  // destroyed objects leave at the end of the frame
  // The three old rows stay among the children until the step, after which only the two new ones
  // remain.
  EXPECT_EQ(contents.children().size(), 2u);
}

TEST_F(UIListPanelTest, DestroyAllEmptiesTheListAndTheContainer) {
  panel.CreateAll({"a", "b"});
  panel.DestroyAll();
  EXPECT_THAT(panel.listObjects, IsEmpty());
  // Already 0 before the step: destroyed children are not counted even while they are still in the
  // tree.
  EXPECT_EQ(TransformExtension::GetActiveChildCount(contents), 0);
  loop.Step();
  EXPECT_THAT(contents.children(), IsEmpty());
}

TEST_F(UIListPanelTest, ForEachSeesTheElementsMadeBeforeIt) {
  std::vector<size_t> countsSeen;
  panel.CreateAll({"a", "b", "c"}, [&](RowElement&, const std::string&) {
    countsSeen.push_back(panel.listObjects.size());
  });
  // An element is appended only after its forEach call returns, so the first call sees 0 and the
  // third sees 2.
  EXPECT_THAT(countsSeen, ElementsAre(0u, 1u, 2u));
}

TEST_F(UIListPanelTest, LayoutFaultsThrowAndLeaveNoElementBehind) {
  panel.listTemplate = "Bare";  // its root has no RowElement
  // Here the object is instantiated before the fault shows, so the panel has to destroy it again;
  // the other two faults come before an element exists.
  EXPECT_THROW(panel.CreateAll({"a"}), std::logic_error);
  panel.listTemplate = "Missing";
  EXPECT_THROW(panel.CreateAll({"a"}), engine::TemplateError);
  panel.listTemplate = "Row";
  // Clears only the panel's reference; the container object stays in the scene and is checked at
  // the end.
  panel.contents.Set(nullptr);
  EXPECT_THROW(panel.CreateAll({"a"}), std::logic_error);
  EXPECT_THAT(panel.listObjects, IsEmpty());
  loop.Step();
  EXPECT_THAT(contents.children(), IsEmpty());
}

TEST_F(UIListPanelTest, AnErrorOfForEachReachesTheCallerWithoutALeftoverElement) {
  auto failOnB = [](RowElement& row, const std::string& item) {
    // Thrown after the element for "b" was made but before it was listed, which is the moment when
    // a leftover could occur.
    if (item == "b") throw std::runtime_error("bad item");
    row.label = item;
  };
  EXPECT_THROW(panel.CreateAll({"a", "b", "c"}, failOnB), std::runtime_error);
  // "a" was finished before the error and stays; "c" is never reached.
  EXPECT_THAT(Labels(), ElementsAre("a"));
  // The element destroyed for "b" leaves the container only now, so the tree is compared after the
  // step.
  loop.Step();
  EXPECT_THAT(RowsUnderContents(), ElementsAre("a"));
}

TEST(TransformExtension, CountsDirectChildrenWhoseOwnFlagIsOn) {
  engine::TestLoop loop;
  GameObject& list = loop.scene().CreateObject("List");
  list.CreateChild("Shown");
  list.CreateChild("Hidden").SetActive(false);
  list.CreateChild("Destroyed").Destroy();
  GameObject& group = list.CreateChild("Group");
  group.CreateChild("Grandchild");
  // Shown and Group count; Hidden has its flag off, Destroyed is gone, and Grandchild is not a
  // direct child.
  EXPECT_EQ(TransformExtension::GetActiveChildCount(list), 2);

  list.SetActive(false);  // only the children's own flags count
  EXPECT_EQ(TransformExtension::GetActiveChildCount(list), 2);
}

}  // namespace
}  // namespace ui
