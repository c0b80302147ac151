/*
 * Checks layout groups by the rectangles their children end up with. The two table tests send each
 * case through Check, which builds a scene, lets LayoutSolver write the children's rects and then
 * has RectLayout turn them into screen rectangles; that order matters, as the second reads what
 * the first wrote. The remaining tests build their own canvas to cover ignored children, nested
 * groups, heights that depend on widths, and when the solver may skip its work.
 */
#include "engine/LayoutGroup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/HorizontalLayoutGroup.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutSolver.h"
#include "engine/RectLayout.h"
#include "engine/RectSizing.h"
#include "engine/TestLoop.h"
#include "engine/VerticalLayoutGroup.h"

namespace engine {
namespace {

// Stands in for a wrapped label: 1000 pixels of text in lines 50 high, so its
// preferred height depends on the width it was given.
class WrappedText : public Component, public ILayoutElement {
 public:
  LayoutSizes LayoutSizesAlong(Axis axis, Vector2 currentSize) const override {
    if (axis == Axis::Horizontal) return {0, 1000, -1};
    // A width of 200 gives five lines, so 250 high. A width of zero or less counts as one line,
    // which avoids dividing by it.
    const float lines = currentSize.x > 0 ? std::ceil(1000 / currentSize.x) : 1;
    return {50, lines * 50, -1};
  }
};

// A child of a group: its own rectangle size (used when the group does not
// control it) and its layout element's values (-1: none).
struct Item {
  Vector2 ownSize{50, 50};
  LayoutSizes width{};
  LayoutSizes height{};
  bool active = true;
};

// Leaves the min sizes unset and gives the item its own size of 50 x 50, so a group that wrongly
// kept that size would show up against the preferred one.
Item Sized(float preferredWidth, float preferredHeight, float flexibleWidth = -1,
           float flexibleHeight = -1) {
  return {{50, 50}, {-1, preferredWidth, flexibleWidth}, {-1, preferredHeight, flexibleHeight}};
}

// `configure` changes a group whose force-expand flags are already off. `placed` follows the order
// in which the children were created, even when the group reverses them on screen.
struct GroupCase {
  const char* name;
  std::function<void(LayoutGroup&)> configure;
  std::vector<Item> items;
  std::vector<Rect> placed;  // per active item, relative to the group's top-left
};

// A group of 400 x 1000 reference pixels at the canvas's top-left; the canvas
// is drawn one screen pixel per reference pixel.
class LayoutGroupTest : public ::testing::Test {
 protected:
  template <class Group>
  void Check(const GroupCase& c) {
    SCOPED_TRACE(c.name);
    TestLoop loop;
    GameObject& canvas = loop.scene().CreateObject("canvas");
    GameObject& holder = canvas.CreateChild("group");
    // Anchors and pivot sit together at the parent's top-left corner, where y is 1. The offsets
    // therefore give the size directly: 0 to 400 across, and 1000 down from the top.
    holder.rect.anchorMin = holder.rect.anchorMax = {0, 1};
    holder.rect.pivot = {0, 1};
    holder.rect.offsetMin = {0, -1000};
    holder.rect.offsetMax = {400, 0};
    auto& group = holder.AddComponent<Group>();
    // Turned off before `configure` runs, so that only the cases about expansion have it and the
    // others see plain preferred sizes.
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    c.configure(group);
    std::vector<GameObject*> active;
    for (const Item& item : c.items) {
      GameObject& child = holder.CreateChild("item");
      // Half the size on either side of the anchor gives the child exactly ownSize, which it must
      // keep when the group does not control it.
      child.rect.offsetMin = item.ownSize * -0.5f;
      child.rect.offsetMax = item.ownSize * 0.5f;
      auto& element = child.AddComponent<LayoutElement>();
      element.minWidth = item.width.min;
      element.preferredWidth = item.width.preferred;
      element.flexibleWidth = item.width.flexible;
      element.minHeight = item.height.min;
      element.preferredHeight = item.height.preferred;
      element.flexibleHeight = item.height.flexible;
      child.SetActive(item.active);
      // Inactive items exist in the scene but are not recorded here, so index i means the same
      // item in `active` and in `placed`.
      if (item.active) active.push_back(&child);
    }
    LayoutSolver solver;
    // The canvas is larger than the group on both axes, so a group laid out by the canvas's size
    // instead of its own would fail the checks.
    solver.Solve(canvas, {1000, 2000});
    RectLayout layout;
    layout.Update(canvas, {0, 0, 1000, 2000});
    // Stops this case before the loop could read past the end of `placed`.
    ASSERT_EQ(active.size(), c.placed.size());
    for (size_t i = 0; i < active.size(); ++i) {
      SCOPED_TRACE("item " + std::to_string(i));
      const Rect r = *layout.WorldRect(*active[i]);
      EXPECT_NEAR(r.x, c.placed[i].x, 1e-3);
      EXPECT_NEAR(r.y, c.placed[i].y, 1e-3);
      EXPECT_NEAR(r.width, c.placed[i].width, 1e-3);
      EXPECT_NEAR(r.height, c.placed[i].height, 1e-3);
    }
  }
};

TEST_F(LayoutGroupTest, VerticalGroupStacksChildrenTopDown) {
  // Some of the numbers below: flexible weights 1 and 3 share the 700 left over from 300
  // preferred, 175 a unit, giving heights 275, 100 and 625. In the middle-centre case the stack is
  // 400 high and starts at (1000 - 400) / 2 = 300, while each child is centred across by its own
  // width. Items without a preferred width come out 0 wide, as in the last case.
  const GroupCase cases[] = {
      {"preferred sizes, top-left",
       [](LayoutGroup&) {},
       {Sized(100, 120), Sized(200, 80)},
       {{0, 0, 100, 120}, {0, 120, 200, 80}}},
      {"padding and spacing",
       [](LayoutGroup& g) {
         // The second child starts at 20 + 120 + 5 = 145. The right padding leaves an inner width
         // of 360, more than the preferred 100, so it does not show in the result.
         g.paddingLeft = 10, g.paddingTop = 20, g.paddingRight = 30, g.spacing = 5;
       },
       {Sized(100, 120), Sized(100, 80)},
       {{10, 20, 100, 120}, {10, 145, 100, 80}}},
      {"force expand width fills the inner width",
       [](LayoutGroup& g) {
         // The inner width is 400 - 10 - 30 = 360.
         g.paddingLeft = 10, g.paddingRight = 30, g.childForceExpandWidth = true;
       },
       {Sized(100, 120)},
       {{10, 0, 360, 120}}},
      {"force expand height shares the surplus",
       [](LayoutGroup& g) { g.childForceExpandHeight = true, g.spacing = 100; },
       {Sized(100, 100), Sized(100, 300)},
       // 1000 less 400 preferred and 100 spacing leaves 500, 250 each.
       {{0, 0, 100, 350}, {0, 450, 100, 550}}},
      {"flexible height takes the surplus by weight",
       [](LayoutGroup&) {},
       {Sized(100, 100, -1, 1), Sized(100, 100), Sized(100, 100, -1, 3)},
       {{0, 0, 100, 275}, {0, 275, 100, 100}, {0, 375, 100, 625}}},
      {"middle-centre alignment",
       [](LayoutGroup& g) { g.childAlignment = TextAnchor::MiddleCenter; },
       {Sized(100, 200), Sized(200, 200)},
       {{150, 300, 100, 200}, {100, 500, 200, 200}}},
      {"lower-right alignment with padding",
       [](LayoutGroup& g) {
         // The child ends at the padding: x is 400 - 10 - 100 = 290 and y is 1000 - 20 - 200 =
         // 780.
         g.childAlignment = TextAnchor::LowerRight, g.paddingRight = 10, g.paddingBottom = 20;
       },
       {Sized(100, 200)},
       {{290, 780, 100, 200}}},
      {"uncontrolled sizes stay the children's own",
       [](LayoutGroup& g) { g.childControlWidth = g.childControlHeight = false, g.spacing = 10; },
       {{{60, 30}}, {{80, 40}}},
       {{0, 0, 60, 30}, {0, 40, 80, 40}}},
      {"uncontrolled child aligned in its cell",
       [](LayoutGroup& g) {
         // Only the width is the child's own, centred at (400 - 60) / 2 = 170; the height is still
         // controlled and takes the preferred 100.
         g.childControlWidth = false, g.childAlignment = TextAnchor::UpperCenter;
       },
       {{{60, 30}, {}, {-1, 100, -1}}},
       {{170, 0, 60, 100}}},
      {"inactive children are skipped",
       [](LayoutGroup& g) { g.spacing = 10; },
       {Sized(100, 100), {{50, 50}, {-1, 100, -1}, {-1, 100, -1}, false}, Sized(100, 100)},
       {{0, 0, 100, 100}, {0, 110, 100, 100}}},
      {"reverse arrangement",
       [](LayoutGroup& g) { g.reverseArrangement = true; },
       {Sized(100, 100), Sized(100, 200)},
       {{0, 200, 100, 100}, {0, 0, 100, 200}}},
      {"too little room shrinks toward the min sizes",
       [](LayoutGroup&) {},
       {{{50, 50}, {}, {400, 800, -1}}, {{50, 50}, {}, {200, 600, -1}}},
       // min total 600, preferred 1400, room 1000: halfway for each.
       {{0, 0, 0, 600}, {0, 600, 0, 400}}},
  };
  // A failed check ends at most its own Check call, so the cases after it still run, each in a new
  // scene.
  for (const auto& c : cases)
    Check<VerticalLayoutGroup>(c);
}

TEST_F(LayoutGroupTest, HorizontalGroupLinesChildrenUpLeftToRight) {
  // In the middle-right case the row is 200 wide and so starts at x = 200, and heights of 200 and
  // 100 are centred at y = 400 and 450. In the reversed case the 50 wide second item comes first,
  // which puts the first item at 50 + 10 = 60.
  const GroupCase cases[] = {
      {"preferred sizes, top-left",
       [](LayoutGroup&) {},
       {Sized(100, 120), Sized(200, 80)},
       {{0, 0, 100, 120}, {100, 0, 200, 80}}},
      {"padding and spacing",
       [](LayoutGroup& g) { g.paddingLeft = 10, g.paddingTop = 20, g.spacing = 5; },
       {Sized(100, 120), Sized(100, 80)},
       {{10, 20, 100, 120}, {115, 20, 100, 80}}},
      {"force expand width shares the row",
       [](LayoutGroup& g) { g.childForceExpandWidth = true; },
       {Sized(100, 100), Sized(100, 100)},
       {{0, 0, 200, 100}, {200, 0, 200, 100}}},
      {"force expand height fills the inner height",
       [](LayoutGroup& g) { g.childForceExpandHeight = true, g.paddingBottom = 100; },
       {Sized(100, 100)},
       {{0, 0, 100, 900}}},
      {"middle-right alignment",
       [](LayoutGroup& g) { g.childAlignment = TextAnchor::MiddleRight; },
       {Sized(100, 200), Sized(100, 100)},
       {{200, 400, 100, 200}, {300, 450, 100, 100}}},
      {"inactive children are skipped",
       [](LayoutGroup&) {},
       {{{50, 50}, {-1, 100, -1}, {-1, 100, -1}, false}, Sized(100, 100)},
       {{0, 0, 100, 100}}},
      {"reverse arrangement",
       [](LayoutGroup& g) { g.reverseArrangement = true, g.spacing = 10; },
       {Sized(100, 100), Sized(50, 100)},
       {{60, 0, 100, 100}, {0, 0, 50, 100}}},
  };
  for (const auto& c : cases)
    Check<HorizontalLayoutGroup>(c);
}

TEST_F(LayoutGroupTest, IgnoredChildrenAreLeftAlone) {
  TestLoop loop;
  GameObject& canvas = loop.scene().CreateObject("canvas");
  auto& group = canvas.AddComponent<VerticalLayoutGroup>();
  // With expansion on, the row would take the whole height instead of its preferred 120.
  group.childForceExpandHeight = false;
  GameObject& badge = canvas.CreateChild("badge");
  badge.AddComponent<LayoutElement>().ignoreLayout = true;
  // A copy taken before solving, to show that no field of the ignored child's rect was written.
  const RectTransform before = badge.rect;
  GameObject& row = canvas.CreateChild("row");
  row.AddComponent<LayoutElement>().preferredHeight = 120;

  LayoutSolver().Solve(canvas, {1080, 1920});
  EXPECT_EQ(badge.rect, before);
  EXPECT_EQ(RectSizing::SizeIn(row.rect, {1080, 1920}).y, 120);
  EXPECT_EQ(row.rect.offsetMax.y, 0) << "the ignored badge takes no room";
}

TEST_F(LayoutGroupTest, NestedGroupsReportTheirChildrensSizes) {
  TestLoop loop;
  GameObject& canvas = loop.scene().CreateObject("canvas");
  auto& column = canvas.AddComponent<VerticalLayoutGroup>();
  column.childForceExpandHeight = false;
  column.spacing = 10;
  for (int r = 0; r < 2; ++r) {
    GameObject& row = canvas.CreateChild("row");
    auto& line = row.AddComponent<HorizontalLayoutGroup>();
    line.paddingTop = line.paddingBottom = 5;
    line.childForceExpandWidth = line.childForceExpandHeight = false;
    // Row r gets r + 1 cells, 40 and then 80 high. A row needs its tallest cell plus 10 of
    // padding, so the rows are 50 and 90 high, and the second starts at 50 + 10 = 60.
    for (int i = 0; i <= r; ++i) {
      auto& cell = row.CreateChild("cell").AddComponent<LayoutElement>();
      cell.preferredWidth = 100;
      cell.preferredHeight = 40.0f * static_cast<float>(i + 1);
    }
  }
  LayoutSolver().Solve(canvas, {1080, 1920});
  RectLayout layout;
  layout.Update(canvas, {0, 0, 1080, 1920});
  const auto& rows = canvas.children();
  EXPECT_EQ(*layout.WorldRect(*rows[0]), (Rect{0, 0, 1080, 50}));
  EXPECT_EQ(*layout.WorldRect(*rows[1]), (Rect{0, 60, 1080, 90}));
  // The second cell lies after a cell 100 wide, and 5 of padding below its row's top at 60.
  EXPECT_EQ(*layout.WorldRect(*rows[1]->children()[1]), (Rect{100, 65, 100, 80}));
}

// The label's height follows from its width, so the right answer needs the width to be written
// before the height is asked for. Measuring both axes first would use the label's old width.
TEST_F(LayoutGroupTest, HeightsAreAskedAfterWidthsAreSet) {
  TestLoop loop;
  GameObject& canvas = loop.scene().CreateObject("canvas");
  auto& column = canvas.AddComponent<VerticalLayoutGroup>();
  column.childForceExpandHeight = false;
  column.paddingLeft = column.paddingRight = 50;
  GameObject& label = canvas.CreateChild("label");
  label.AddComponent<WrappedText>();
  LayoutSolver().Solve(canvas, {300, 1920});
  // 200 wide after padding: five lines.
  EXPECT_EQ(RectSizing::SizeIn(label.rect, {300, 1920}), (Vector2{200, 250}));
}

TEST_F(LayoutGroupTest, SolverRunsOnlyWhenSomethingChanged) {
  TestLoop loop;
  GameObject& canvas = loop.scene().CreateObject("canvas");
  auto& column = canvas.AddComponent<VerticalLayoutGroup>();
  column.spacing = 8;
  column.childForceExpandHeight = false;
  for (int i = 0; i < 5; ++i)
    canvas.CreateChild("row").AddComponent<LayoutElement>().preferredHeight = 120;
  GameObject& third = *canvas.children()[2];
  LayoutSolver solver;
  RectLayout layout;
  const Vector2 size{1080, 1920};
  const Rect screen{0, 0, 1080, 1920};

  EXPECT_TRUE(solver.Solve(canvas, size));
  // The canvas and its five rows make six rectangles.
  EXPECT_EQ(layout.Update(canvas, screen), 6);
  EXPECT_FALSE(solver.Solve(canvas, size)) << "steady: nothing to do";
  EXPECT_EQ(layout.Update(canvas, screen), 0);

  third.GetComponent<LayoutElement>()->preferredHeight = 200;
  EXPECT_FALSE(solver.Solve(canvas, size)) << "a field change is not seen without MarkDirty";
  LayoutSolver::MarkDirty();
  EXPECT_TRUE(solver.Solve(canvas, size));
  EXPECT_EQ(layout.Update(canvas, screen), 3) << "the grown row and the two below it";
  // Four rows above, each 120 plus 8 of spacing, and the third row's extra 80. The value is
  // negative because offsets from the top edge go down.
  EXPECT_EQ(canvas.children()[4]->rect.offsetMax.y, -(4 * 128.0f + 80));

  // MarkDirty is not called for this change: Solve has to notice by itself that a rect it placed
  // is different.
  third.rect.offsetMin.x = 33;  // someone else moved a placed child: put it back
  EXPECT_TRUE(solver.Solve(canvas, size));
  EXPECT_EQ(third.rect.offsetMin.x, 0);

  third.SetActive(false);
  EXPECT_TRUE(solver.Solve(canvas, size));
  // The inactive third row gives up both its height and its spacing, so only two rows of 128
  // remain above the fourth.
  EXPECT_EQ(canvas.children()[3]->rect.offsetMax.y, -2 * 128.0f);
  EXPECT_FALSE(solver.Solve(canvas, size));

  // No call to MarkDirty is needed in the test, because LayoutElement makes it from its own Awake
  // and OnEnable.
  canvas.CreateChild("late").AddComponent<LayoutElement>().preferredHeight = 10;
  EXPECT_TRUE(solver.Solve(canvas, size));
  // Nothing but the canvas size differs from the solve just before, so the size alone must cause a
  // new run.
  EXPECT_TRUE(solver.Solve(canvas, {1080, 2400})) << "a new canvas size";
}

}  // namespace
}  // namespace engine
