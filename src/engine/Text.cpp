/*
 * Breaks a label's string into measured lines, reports their size to layout and paints them.
 * TextHeight, LayoutSizesAlong and Draw all go through Lines, which parses and breaks again only
 * when the fingerprint or the width limit differs from the cached one. Measuring is done in
 * reference pixels: Draw divides the area by its scale to get there and multiplies back when it
 * paints.
 */
#include "engine/Text.h"

#include <algorithm>
#include <functional>

#include "engine/RichText.h"
#include "engine/TextMetrics.h"

namespace engine {
namespace {

// Shifting seed into the sum makes the result depend on order, so equal strings in text and font
// do not cancel out as they would with a plain XOR.
uint64_t Mix(uint64_t seed, uint64_t value) {
  return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

uint64_t HashFloat(float value) {
  return std::hash<float>{}(value);
}

}  // namespace

Text::Text() {
  color = Color{0x1F, 0x29, 0x33, 0xFF};
}

// Alignment and colour are left out because Draw reads them afresh. A new field that affects line
// breaking or height must be mixed in here, or Lines would return stale lines.
uint64_t Text::Fingerprint() const {
  uint64_t h = std::hash<std::string>{}(text);
  h = Mix(h, std::hash<std::string>{}(font));
  h = Mix(h, HashFloat(fontSize));
  h = Mix(h, HashFloat(lineSpacing));
  h = Mix(h, HashFloat(minFontSize));
  // Each value has its own bit: FontStyle is 0 or 1, richText adds 2 and wrap adds 4, so bold with
  // both on gives 7. A third FontStyle would collide with richText.
  h = Mix(h, static_cast<uint64_t>(fontStyle) | (richText ? 2u : 0u) | (wrap ? 4u : 0u));
  return h;
}

const std::vector<TextLine>& Text::Lines(float width) const {
  const uint64_t fingerprint = Fingerprint();
  // Without wrapping the width plays no part, so one fixed limit keeps the cache valid at any
  // width.
  const float limit = wrap ? width : LineBreaker::kNoLimit;
  if (cache_.fingerprint == fingerprint && cache_.width == limit) return cache_.lines;
  std::vector<TextRun> runs;
  if (richText) {
    runs = RichText::Parse(text);
  } else if (!text.empty()) {
    runs.push_back(TextRun{text, std::nullopt, false, std::nullopt});
  }
  const bool bold = fontStyle == FontStyle::Bold;
  for (TextRun& run : runs) {
    run.bold = run.bold || bold;
    if (run.size && *run.size < minFontSize) run.size = minFontSize;
  }
  const TextMetrics& metrics = TextMetrics::Current();
  const std::string& family = font;
  cache_.lines = LineBreaker::Break(runs, fontSize, limit,
                                    [&metrics, &family](std::string_view t, float size, bool b) {
                                      return metrics.Width(t, size, b, family);
                                    });
  cache_.fingerprint = fingerprint;
  cache_.width = limit;
  return cache_.lines;
}

float Text::LineHeight(const TextLine& line) const {
  return TextMetrics::Current().LineHeight(line.height, font) * lineSpacing;
}

float Text::TextHeight(float width) const {
  float height = 0;
  for (const TextLine& line : Lines(width))
    height += LineHeight(line);
  return height;
}

std::string Text::PlainText() const {
  if (!richText) return text;
  std::string plain;
  for (const TextRun& run : RichText::Parse(text))
    plain += run.text;
  return plain;
}

LayoutSizes Text::LayoutSizesAlong(Axis axis, Vector2 currentSize) const {
  if (axis == Axis::Horizontal) {
    float widest = 0;
    for (const TextLine& line : Lines(LineBreaker::kNoLimit))
      widest = std::max(widest, line.width);
    return {0, widest, -1};
  }
  // The height depends on the width already assigned, so the horizontal axis has to be settled
  // first.
  return {0, TextHeight(currentSize.x), -1};
}

uint64_t Text::LayoutRevision() const {
  return Fingerprint();
}

void Text::Draw(Painter& painter, const DrawArea& area) {
  // The scale is a divisor below, so zero must not get past this line.
  if (text.empty() || area.scale <= 0) return;
  const float s = area.scale;
  const float width = area.rect.width / s;
  const auto& lines = Lines(width);
  // MiddleRight has index 5: 5 % 3 = 2 is the right column and 5 / 3 = 1 the middle row.
  const int column = static_cast<int>(alignment) % 3;
  const int row = static_cast<int>(alignment) / 3;
  // TextHeight asks Lines for the same width and hits the cache, which keeps the lines reference
  // valid; another width would replace the contents under it. The result is negative for text
  // taller than the area: 100 - 140 = -40 makes middle alignment start at -20.
  const float free = area.rect.height / s - TextHeight(width);
  float y = row == 0 ? 0 : row == 1 ? free / 2 : free;
  const TextMetrics& metrics = TextMetrics::Current();
  const Color base = DrawColor();
  for (const TextLine& line : lines) {
    const float lineHeight = LineHeight(line);
    float x = column == 0 ? 0 : column == 1 ? (width - line.width) / 2 : width - line.width;
    for (const TextRun& run : line.runs) {
      // With metrics of 1.2 times the size and spacing 1, a size 20 run in a size 40 line drops by
      // 48 - 24 = 24.
      const float size = run.size.value_or(fontSize);
      // Runs of smaller type sit on the line's bottom, near a shared baseline.
      const float drop = lineHeight - metrics.LineHeight(size, font) * lineSpacing;
      const Color color = run.color ? Multiply(*run.color, tint()) : base;
      // The returned advance is in scaled units, so it is divided by s before being added to x.
      x += painter.DrawText(run.text, {area.rect.x + x * s, area.rect.y + (y + drop) * s}, size * s,
                            run.bold, font, color) /
           s;
    }
    y += lineHeight;
  }
}

}  // namespace engine
