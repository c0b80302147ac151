/*
 * Checks Fit against a table of windows and match values, then checks that ScreenRect gives the
 * window's size back. Both tests need only a plain CanvasScaler, with no scene or loop.
 */
#include "engine/CanvasScaler.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct FitCase {
  const char* name;
  Vector2 window;
  float match;
  float scaleFactor;
  Vector2 canvasSize;
};

TEST(CanvasScalerTest, FitsTheReferenceResolutionToTheWindow) {
  const FitCase cases[] = {
      {"reference size", {1080, 1920}, 0, 1, {1080, 1920}},
      {"half size, width", {540, 960}, 0, 0.5f, {1080, 1920}},
      {"taller phone, width", {1080, 2400}, 0, 1, {1080, 2400}},
      {"taller phone, height", {1080, 2400}, 1, 1.25f, {864, 1920}},
      {"desktop window, width", {720, 1280}, 0, 2.0f / 3, {1080, 1920}},
      {"wide window, height", {1920, 960}, 1, 0.5f, {3840, 1920}},
      // Twice as wide and half as high: the blend lands on factor 1.
      {"wide window, halfway", {2160, 960}, 0.5f, 1, {2160, 960}},
      {"match clamped above 1", {1080, 2400}, 7, 1.25f, {864, 1920}},
      {"match clamped below 0", {1080, 2400}, -1, 1, {1080, 2400}},
      {"no area", {0, 1920}, 0, 1, {0, 0}},
  };
  // One scaler serves all the cases, since Fit keeps no state and only the match changes.
  CanvasScaler scaler;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scaler.matchWidthOrHeight = c.match;
    const CanvasFit fit = scaler.Fit(c.window);
    // The factor passes through log2 and exp2, so results are compared within a tolerance instead
    // of exactly.
    EXPECT_NEAR(fit.scaleFactor, c.scaleFactor, 1e-4);
    EXPECT_NEAR(fit.canvasSize.x, c.canvasSize.x, 1e-2);
    EXPECT_NEAR(fit.canvasSize.y, c.canvasSize.y, 1e-2);
  }
}

TEST(CanvasScalerTest, ScreenRectCoversTheWindow) {
  CanvasScaler scaler;
  // An in-between match makes both axes differ from the reference size, so multiplying by the
  // factor has to undo the division on each.
  scaler.matchWidthOrHeight = 0.3f;
  const Rect screen = scaler.Fit({777, 1333}).ScreenRect();
  EXPECT_NEAR(screen.width, 777, 1e-2);
  EXPECT_NEAR(screen.height, 1333, 1e-2);
  EXPECT_EQ(screen.x, 0);
  EXPECT_EQ(screen.y, 0);
}

}  // namespace
}  // namespace engine
