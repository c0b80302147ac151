/*
 * Checks the layout against rectangles worked out by hand, then checks which objects the cache
 * recomputes and how it follows changes in the tree. The fixture gives each test a fresh scene
 * with one root and an empty cache. The tests change transforms or the tree, call Update and only
 * then query, because the queries answer from the last pass.
 */
#include "engine/RectLayout.h"

#include <gtest/gtest.h>

#include "engine/TestLoop.h"

namespace engine {
namespace {

// The sides differ, so mixing up width and height in the arithmetic shows in the results.
constexpr Rect kScreen{0, 0, 1000, 2000};

void ExpectRectNear(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
  EXPECT_NEAR(actual.width, expected.width, 1e-3);
  EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

RectTransform Make(Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax,
                   Vector2 pivot = {0.5f, 0.5f}, Vector2 scale = {1, 1}, float rotation = 0) {
  RectTransform t;
  t.anchorMin = anchorMin;
  t.anchorMax = anchorMax;
  t.offsetMin = offsetMin;
  t.offsetMax = offsetMax;
  t.pivot = pivot;
  t.scale = scale;
  t.rotation = rotation;
  return t;
}

struct PlacementCase {
  const char* name;
  RectTransform rect;
  float pixelsPerUnit;
  Rect world;
};

class RectLayoutTest : public ::testing::Test {
 protected:
  // Declared before the root, whose initialiser needs the loop's scene.
  TestLoop loop;
  GameObject& root = loop.scene().CreateObject("Canvas");
  RectLayout layout;
};

TEST_F(RectLayoutTest, PlacesAChildFromAnchorsOffsetsPivotAndScale) {
  // Expected values are y down while the offsets are y up. In "stretch with margins" the top
  // offset -40 gives y = 40, and the height is 2000 - 40 - 20 = 1940. In "bottom-left pivot
  // scaled" the pivot sits at (450, 1050), so the doubled square grows right and up, to y = 1050 -
  // 200 = 850.
  const PlacementCase cases[] = {
      {"full stretch", Make({0, 0}, {1, 1}, {0, 0}, {0, 0}), 1, {0, 0, 1000, 2000}},
      {"stretch with margins", Make({0, 0}, {1, 1}, {10, 20}, {-30, -40}), 1, {10, 40, 960, 1940}},
      {"top-left corner", Make({0, 1}, {0, 1}, {0, -100}, {200, 0}), 1, {0, 0, 200, 100}},
      {"bottom-right corner", Make({1, 0}, {1, 0}, {-200, 0}, {0, 100}), 1, {800, 1900, 200, 100}},
      {"centre", Make({0.5f, 0.5f}, {0.5f, 0.5f}, {-50, -50}, {50, 50}), 1, {450, 950, 100, 100}},
      {"top stretch band", Make({0, 1}, {1, 1}, {0, -120}, {0, 0}), 1, {0, 0, 1000, 120}},
      {"centre pivot scaled",
       Make({0.5f, 0.5f}, {0.5f, 0.5f}, {-50, -50}, {50, 50}, {0.5f, 0.5f}, {2, 2}),
       1,
       {400, 900, 200, 200}},
      {"bottom-left pivot scaled",
       Make({0.5f, 0.5f}, {0.5f, 0.5f}, {-50, -50}, {50, 50}, {0, 0}, {2, 2}),
       1,
       {450, 850, 200, 200}},
      {"top-right pivot halved",
       Make({0.5f, 0.5f}, {0.5f, 0.5f}, {-50, -50}, {50, 50}, {1, 1}, {0.5f, 0.5f}),
       1,
       {500, 950, 50, 50}},
      {"offsets in reference pixels",
       Make({0, 1}, {0, 1}, {0, -100}, {200, 0}),
       0.5f,
       {0, 0, 100, 50}},
      {"rotated a quarter turn",
       Make({0.5f, 0.5f}, {0.5f, 0.5f}, {-100, -50}, {100, 50}, {0.5f, 0.5f}, {1, 1}, 90),
       1,
       {450, 900, 100, 200}},
  };
  GameObject& child = root.CreateChild("child");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One child and one cache serve all rows, so each row also relies on the changed transform or
    // scale being noticed.
    child.rect = c.rect;
    layout.Update(root, kScreen, c.pixelsPerUnit);
    ExpectRectNear(*layout.WorldRect(child), c.world);
  }
}

TEST_F(RectLayoutTest, PlacesNestedObjectsInsideTheirParents) {
  GameObject& header = root.CreateChild("header");
  header.rect = Make({0, 1}, {1, 1}, {0, -200}, {0, 0});
  GameObject& button = header.CreateChild("button");
  button.rect = Make({1, 0}, {1, 1}, {-150, 10}, {-10, -10});
  GameObject& icon = button.CreateChild("icon");
  icon.rect = Make({0, 0}, {1, 1}, {20, 20}, {-20, -20});

  // The root starts at y = 100, so an origin that is dropped on the way down shows in all three
  // results.
  layout.Update(root, {0, 100, 1000, 2000});

  ExpectRectNear(*layout.WorldRect(header), {0, 100, 1000, 200});
  // Horizontally 1000 - 150 = 850 and 1000 - 10 = 990, a width of 140. Vertically the header's 100
  // to 300 loses 10 at each end, which leaves 110 to 290.
  ExpectRectNear(*layout.WorldRect(button), {850, 110, 140, 180});
  ExpectRectNear(*layout.WorldRect(icon), {870, 130, 100, 140});
}

TEST_F(RectLayoutTest, AncestorScaleAndRotationCarryToDescendants) {
  GameObject& panel = root.CreateChild("panel");
  panel.rect = Make({0.5f, 0.5f}, {0.5f, 0.5f}, {-100, -100}, {100, 100});
  GameObject& corner = panel.CreateChild("corner");
  corner.rect = Make({0, 1}, {0, 1}, {0, -20}, {20, 0});  // top-left of the panel

  panel.rect.scale = {2, 2};
  layout.Update(root, kScreen);
  // The panel spans 300..700 by 800..1200 once doubled about its centre.
  ExpectRectNear(*layout.WorldRect(corner), {300, 800, 40, 40});
  // The local rectangle leaves out the panel's doubling: the panel's unscaled corner is at 500 -
  // 100 = 400 and 1000 - 100 = 900.
  ExpectRectNear(*layout.LocalRect(corner), {400, 900, 20, 20});

  panel.rect.scale = {1, 1};
  panel.rect.rotation = 90;  // counter-clockwise: the top-left corner goes bottom-left
  layout.Update(root, kScreen);
  // The corner covered 400 to 420 by 900 to 920. A quarter turn about (500, 1000) takes (400, 900)
  // to (400, 1100) and (420, 920) to (420, 1080), so the bounds start at y = 1080.
  ExpectRectNear(*layout.WorldRect(corner), {400, 1080, 20, 20});
}

struct HitCase {
  const char* name;
  Vector2 point;
  bool inside;
};

TEST_F(RectLayoutTest, HitTestFollowsRotationAndScale) {
  GameObject& bar = root.CreateChild("bar");
  // 200 wide, 100 high about the screen centre (500, 1000), turned upright.
  bar.rect = Make({0.5f, 0.5f}, {0.5f, 0.5f}, {-100, -50}, {100, 50}, {0.5f, 0.5f}, {1, 1}, 90);
  layout.Update(root, kScreen);
  // Upright, the bar covers 450 to 550 by 900 to 1100. The point (590, 1000) lies only in the
  // unturned span of 400 to 600.
  const HitCase rotated[] = {
      {"centre", {500, 1000}, true},
      {"along the turned length", {500, 910}, true},
      {"beyond the turned length", {500, 1110}, false},
      {"where the unturned bar was", {590, 1000}, false},
      {"near a corner", {455, 905}, true},
  };
  for (const auto& c : rotated) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(layout.Contains(bar, c.point), c.inside);
  }

  bar.rect.rotation = 45;
  bar.rect.scale = {0.5f, 0.5f};
  layout.Update(root, kScreen);
  // Halved, the bar reaches 50 along its axis and 25 across it from the centre. The point (530,
  // 970) is about 42 along and 0 across, so it hits. The point (460, 965) is about 53 across,
  // outside the bar yet inside its bounds, which reach about 53 each way. The point (560, 940) is
  // about 85 along, which only the unscaled bar would cover.
  const HitCase turned[] = {
      {"centre", {500, 1000}, true},
      {"inside the scaled bar", {530, 970}, true},  // up-right along the 45 degree axis
      {"corner of the bounds only", {460, 965}, false},
      {"unscaled extent", {560, 940}, false},
  };
  for (const auto& c : turned) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(layout.Contains(bar, c.point), c.inside);
  }

  bar.rect.scale = {0, 1};
  layout.Update(root, kScreen);
  // With no width left the bar cannot be hit, even at its centre.
  EXPECT_FALSE(layout.Contains(bar, {500, 1000}));
}

TEST_F(RectLayoutTest, EdgesAreHalfOpenSoNeighboursNeverBothHit) {
  GameObject& left = root.CreateChild("left");
  left.rect = Make({0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
  GameObject& right = root.CreateChild("right");
  right.rect = Make({0.5f, 0}, {1, 1}, {0, 0}, {0, 0});
  layout.Update(root, kScreen);
  // Both rectangles meet at x = 500, which is the excluded right edge of one and the included left
  // edge of the other.
  EXPECT_FALSE(layout.Contains(left, {500, 10}));
  EXPECT_TRUE(layout.Contains(right, {500, 10}));
}

TEST_F(RectLayoutTest, RecomputesOnlyWhatChanged) {
  GameObject& list = root.CreateChild("list");
  GameObject& first = list.CreateChild("first");
  GameObject& second = list.CreateChild("second");
  second.CreateChild("label");

  // The first pass computes the root, the list, both rows and the label.
  EXPECT_EQ(layout.Update(root, kScreen), 5);
  EXPECT_EQ(layout.Update(root, kScreen), 0) << "a steady screen costs no recomputation";

  second.rect.offsetMax.x += 10;
  EXPECT_EQ(layout.Update(root, kScreen), 2) << "the changed object and its child";

  list.rect.offsetMin.y -= 5;
  // The list passes its change down to both rows and the label, though their own transforms are
  // the same; the root is left alone.
  EXPECT_EQ(layout.Update(root, kScreen), 4);

  EXPECT_EQ(layout.Update(root, {0, 0, 500, 500}), 5) << "a new root rectangle moves everything";
  EXPECT_EQ(layout.Update(root, {0, 0, 500, 500}, 2), 5) << "so does a new scale";
  EXPECT_EQ(layout.Update(root, {0, 0, 500, 500}, 2), 0);

  first.rect.anchorMin = {0, 0};
  // The list's left edge is 250 - 50 * 2 = 150, and the row's offset takes another 50 * 2 from it.
  layout.Update(root, {0, 0, 500, 500}, 2);
  // The list's left edge is at 150; the first row is 50 reference pixels left of it.
  EXPECT_FLOAT_EQ(layout.WorldRect(first)->x, 50);
}

TEST_F(RectLayoutTest, FollowsActivationAndTreeChanges) {
  GameObject& a = root.CreateChild("a");
  GameObject& b = root.CreateChild("b");
  b.rect = Make({0, 0}, {1, 1}, {0, 0}, {0, 0});
  layout.Update(root, kScreen);
  EXPECT_EQ(layout.size(), 3u);

  a.SetActive(false);
  layout.Update(root, kScreen);
  // With a skipped, b takes its place in the walk, so the cache is rebuilt from there and a drops
  // out of the index.
  EXPECT_FALSE(layout.WorldRect(a).has_value()) << "inactive objects are not laid out";
  EXPECT_FALSE(layout.Contains(a, {500, 1000}));
  ExpectRectNear(*layout.WorldRect(b), kScreen);

  a.SetActive(true);
  GameObject& c = a.CreateChild("c");
  c.rect = Make({0, 0}, {1, 1}, {0, 0}, {0, 0});
  layout.Update(root, kScreen);
  EXPECT_EQ(layout.size(), 4u);
  // c stretches over its parent, and a still has the default 100 by 100 rectangle about the
  // screen's centre.
  ExpectRectNear(*layout.WorldRect(c), {450, 950, 100, 100});

  c.SetParent(&b);
  layout.Update(root, kScreen);
  // The same stretch now fills b, which covers the whole screen.
  ExpectRectNear(*layout.WorldRect(c), kScreen);
}

}  // namespace
}  // namespace engine
