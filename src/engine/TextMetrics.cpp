/*
 * Keeps one installed metrics pointer and falls back to a fixed estimate while it is null, so
 * Current has an object to return even before Install is called.
 */
#include "engine/TextMetrics.h"

namespace engine {
namespace {

class EstimatedMetrics final : public TextMetrics {
 public:
  float Width(std::string_view text, float size, bool, std::string_view) const override {
    int letters = 0;
    for (unsigned char c : text) {
      if ((c & 0xC0) != 0x80) ++letters;  // count code points, not bytes
    }
    // "Çalış" is 8 bytes but 5 code points, so at size 20 it measures 50.
    return letters * size * 0.5f;
  }
  float LineHeight(float size, std::string_view) const override { return size * 1.2f; }
};

const EstimatedMetrics kEstimate;
const TextMetrics* installed = nullptr;

}  // namespace

const TextMetrics& TextMetrics::Current() {
  return installed != nullptr ? *installed : kEstimate;
}

void TextMetrics::Install(const TextMetrics* metrics) {
  installed = metrics;
}

}  // namespace engine
