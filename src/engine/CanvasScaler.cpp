/*
 * Computes the canvas scale by blending the width and height factors as logarithms.
 */
#include "engine/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

CanvasFit CanvasScaler::Fit(Vector2 windowSize) const {
  if (windowSize.x <= 0 || windowSize.y <= 0 || referenceResolution.x <= 0 ||
      referenceResolution.y <= 0) {
    return {1, {0, 0}};
  }
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(windowSize.x / referenceResolution.x);
  const float logHeight = std::log2(windowSize.y / referenceResolution.y);
  // For a 1080 x 2400 window at match 0.5 the logs are 0 and 0.32, so the factor is 2^0.16, about
  // 1.118.
  const float factor = std::exp2(logWidth + (logHeight - logWidth) * match);
  return {factor, {windowSize.x / factor, windowSize.y / factor}};
}

}  // namespace engine
