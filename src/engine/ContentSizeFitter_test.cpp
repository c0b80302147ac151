/*
 * Checks that a fitter sizes a card to its column of rows, and that the column then lays its rows
 * out in the new size. The fixture builds the card and its rows once; each test sets the fit modes
 * and solves the layout itself.
 */
#include "engine/ContentSizeFitter.h"

#include <gtest/gtest.h>

#include "engine/LayoutElement.h"
#include "engine/LayoutSolver.h"
#include "engine/RectLayout.h"
#include "engine/RectSizing.h"
#include "engine/TestLoop.h"
#include "engine/VerticalLayoutGroup.h"

namespace engine {
namespace {

struct FitCase {
  const char* name;
  FitMode horizontal;
  FitMode vertical;
  Vector2 size;
};

// A card centred on the canvas with a column of two rows (min 40, preferred
// 100 high; 300 and 500 wide) and 20 pixels of padding all round.
class ContentSizeFitterTest : public ::testing::Test {
 protected:
  ContentSizeFitterTest() {
    card.rect.offsetMin = {-10, -10};
    card.rect.offsetMax = {10, 10};
    auto& column = card.AddComponent<VerticalLayoutGroup>();
    column.paddingLeft = column.paddingRight = column.paddingTop = column.paddingBottom = 20;
    column.spacing = 10;
    for (float width : {300.0f, 500.0f}) {
      auto& row = card.CreateChild("row").AddComponent<LayoutElement>();
      row.minHeight = 40;
      row.preferredHeight = 100;
      row.minWidth = width / 2;
      row.preferredWidth = width;
    }
  }

  TestLoop loop;
  GameObject& canvas = loop.scene().CreateObject("canvas");
  GameObject& card = canvas.CreateChild("card");
  ContentSizeFitter& fitter = card.AddComponent<ContentSizeFitter>();
};

TEST_F(ContentSizeFitterTest, SizesTheObjectToItsContent) {
  // Preferred width is the widest row plus padding, 500 + 40 = 540, and preferred height 2 * 100 +
  // 10 spacing + 40 = 250. The min sizes follow the same way: 250 + 40 = 290 and 2 * 40 + 10 + 40
  // = 130.
  const FitCase cases[] = {
      {"unconstrained", FitMode::Unconstrained, FitMode::Unconstrained, {20, 20}},
      {"preferred both", FitMode::PreferredSize, FitMode::PreferredSize, {540, 250}},
      {"min both", FitMode::MinSize, FitMode::MinSize, {290, 130}},
      {"preferred height only", FitMode::Unconstrained, FitMode::PreferredSize, {20, 250}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Solve writes the fitted size into the rect, so each case must start again from 20 x 20.
    card.rect.offsetMin = {-10, -10};
    card.rect.offsetMax = {10, 10};
    fitter.horizontalFit = c.horizontal;
    fitter.verticalFit = c.vertical;
    LayoutSolver().Solve(canvas, {1080, 1920});
    EXPECT_EQ(RectSizing::SizeIn(card.rect, {1080, 1920}), c.size);
  }
}

TEST_F(ContentSizeFitterTest, GrowsAboutThePivotAndPlacesChildrenInTheNewSize) {
  card.rect.pivot = {0.5f, 1};  // grows downward from its top edge
  fitter.horizontalFit = fitter.verticalFit = FitMode::PreferredSize;
  LayoutSolver().Solve(canvas, {1080, 1920});
  RectLayout layout;
  layout.Update(canvas, {0, 0, 1080, 1920});
  // The top edge stays 10 above the canvas centre, at 960 - 10 = 950, and the width is centred:
  // 540 - 270 = 270.
  EXPECT_EQ(*layout.WorldRect(card), (Rect{270, 950, 540, 250}));
  // The second row starts below padding, first row and spacing: 950 + 20 + 100 + 10 = 1080.
  EXPECT_EQ(*layout.WorldRect(*card.children()[1]), (Rect{290, 1080, 500, 100}));
}

}  // namespace
}  // namespace engine
