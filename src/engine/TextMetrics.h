#pragma once
// TextMetrics: how wide a run of text is and how tall a line is, in the units
// of the size given. Text labels lay out with the installed metrics; the SDL2
// renderer installs its fonts' metrics, and without one an even-width estimate
// (half the size per letter, lines 1.2 times the size) keeps tests
// independent of fonts. Main thread only.

#include <string_view>

namespace engine {

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  virtual float Width(std::string_view text, float size, bool bold,
                      std::string_view font) const = 0;
  virtual float LineHeight(float size, std::string_view font) const = 0;

  // The installed metrics, or the estimate.
  static const TextMetrics& Current();
  // Installs metrics (none: back to the estimate). The caller keeps ownership
  // and uninstalls them before they go.
  static void Install(const TextMetrics* metrics);
};

}  // namespace engine
