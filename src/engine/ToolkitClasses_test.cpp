/*
 * Checks the registered classes from both ends: by instantiating a template that uses them and by
 * asking the ClassRegistry about their entries. The template test first compares component members
 * with the JSON, then puts the list under a canvas and runs LayoutSolver followed by RectLayout,
 * to show that the loaded values drive the geometry. The registry test covers how the two groups
 * inherit their fields.
 */
#include "engine/ToolkitClasses.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/CanvasScaler.h"
#include "engine/ClassRegistry.h"
#include "engine/ContentSizeFitter.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutSolver.h"
#include "engine/RectLayout.h"
#include "engine/TemplateLoader.h"
#include "engine/TestLoop.h"
#include "engine/VerticalLayoutGroup.h"

namespace engine {
namespace {

// Two children take part in the layout, First at 120 high and Row at 140; Badge sets ignoreLayout,
// so it adds neither height nor a gap. First carries the other LayoutElement fields, so between
// them the two children name every field of that class.
const char* kList = R"({
  "name": "List",
  "components": [
    {"class": "CanvasScaler", "fields": {"referenceResolution": [1080, 1920],
                                         "matchWidthOrHeight": 0.5}},
    {"class": "VerticalLayoutGroup", "fields": {
        "paddingLeft": 24, "paddingRight": 24, "paddingTop": 40, "paddingBottom": 8,
        "spacing": 16, "childAlignment": "UpperCenter", "childControlWidth": true,
        "childControlHeight": true, "childForceExpandWidth": true,
        "childForceExpandHeight": false, "reverseArrangement": true}},
    {"class": "ContentSizeFitter", "fields": {"horizontalFit": "Unconstrained",
                                              "verticalFit": "PreferredSize"}}],
  "children": [
    {"name": "First", "components": [{"class": "LayoutElement", "fields": {
        "preferredHeight": 120, "minWidth": 10, "minHeight": 5, "preferredWidth": 300,
        "flexibleWidth": 1, "flexibleHeight": 0, "layoutPriority": 2}}]},
    {"name": "Badge", "components": [{"class": "LayoutElement", "fields": {
        "ignoreLayout": true}}]},
    {"name": "Row", "components": [{"class": "HorizontalLayoutGroup"},
                                   {"class": "LayoutElement", "fields": {
                                       "preferredHeight": 140}}]}]
})";

TEST(ToolkitClassesTest, TemplatesBuildLayoutComponentsWithTheirFields) {
  RegisterToolkitClasses();
  RegisterToolkitClasses();  // a second call changes nothing
  TestLoop loop;
  GameObject& list =
      TemplateLoader::Instantiate(loop.scene(), nlohmann::json::parse(kList), nullptr);

  auto* group = list.GetComponent<VerticalLayoutGroup>();
  // ASSERT stops the test here on null, because the lines below dereference group.
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->paddingLeft, 24);
  EXPECT_EQ(group->paddingRight, 24);
  EXPECT_EQ(group->paddingTop, 40);
  EXPECT_EQ(group->paddingBottom, 8);
  EXPECT_EQ(group->spacing, 16);
  EXPECT_EQ(group->childAlignment, TextAnchor::UpperCenter);
  EXPECT_FALSE(group->childForceExpandHeight);
  EXPECT_TRUE(group->reverseArrangement);
  EXPECT_EQ(list.GetComponent<ContentSizeFitter>()->verticalFit, FitMode::PreferredSize);
  // 0.5 has an exact binary form, so the number parsed from JSON compares equal to the float
  // without a tolerance.
  EXPECT_EQ(list.GetComponent<CanvasScaler>()->matchWidthOrHeight, 0.5f);
  auto* first = list.Find("First")->GetComponent<LayoutElement>();
  EXPECT_EQ(first->preferredHeight, 120);
  EXPECT_EQ(first->layoutPriority, 2);
  EXPECT_TRUE(list.Find("Badge")->GetComponent<LayoutElement>()->ignoreLayout);
  EXPECT_NE(list.Find("Row")->GetComponent<HorizontalLayoutGroup>(), nullptr);

  // The fields take effect: reversed, the row comes first below the top padding.
  GameObject& canvas = loop.scene().CreateObject("Canvas");
  list.SetParent(&canvas);
  // Solve and Update are called directly, in the order UiSystem::Layout uses, so no frame has to
  // run.
  LayoutSolver().Solve(canvas, {1080, 1920});
  RectLayout layout;
  layout.Update(canvas, {0, 0, 1080, 1920});
  const Rect box = *layout.WorldRect(list);
  // Top padding 40, Row 140, one gap of 16, First 120 and bottom padding 8 make 324. There is one
  // gap and not two because Badge is left out.
  EXPECT_FLOAT_EQ(box.height, 40 + 140 + 16 + 120 + 8);
  // Row is the last child, so reverseArrangement puts it at the top, at y 40. Its width is 100
  // less 24 of padding on either side, which is 52.
  EXPECT_EQ(*layout.WorldRect(*list.Find("Row")), (Rect{box.x + 24, box.y + 40, 100 - 48, 140}))
      << "the list keeps its own 100-pixel width; the row fills it inside the padding";
}

TEST(ToolkitClassesTest, GroupFieldsComeFromTheSharedBase) {
  RegisterToolkitClasses();
  const ClassInfo* vertical = ClassRegistry::Find("VerticalLayoutGroup");
  ASSERT_NE(vertical, nullptr);
  EXPECT_TRUE(vertical->IsA("LayoutGroup"));
  // The group entries declare no fields themselves, so FindField has to go on to the base to find
  // these.
  EXPECT_NE(vertical->FindField("spacing"), nullptr);
  EXPECT_NE(ClassRegistry::Find("HorizontalLayoutGroup")->FindField("childControlWidth"), nullptr);
  EXPECT_FALSE(ClassRegistry::Find("LayoutGroup")->factory) << "only the two groups are made";
}

}  // namespace
}  // namespace engine
