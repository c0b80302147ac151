#pragma once
// Text: a label. UTF-8 text with the rich-text markup of RichText.h (when
// `richText` is on), wrapped at spaces to the object's width (when `wrap` is
// on), aligned in its rectangle by `alignment`. Sizes are reference pixels.
//
// As a layout element it asks for its unwrapped width and for the height of
// its lines at the width it was given. The fields are plain members so that
// templates and code can set them; the label notices changes itself (layout
// and line cache compare a fingerprint of the fields). Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/Graphic.h"
#include "engine/ILayoutElement.h"
#include "engine/LineBreaker.h"
#include "engine/TextAnchor.h"

namespace engine {

enum class FontStyle { Normal, Bold };

class Text : public Graphic, public ILayoutElement {
 public:
  Text();

  std::string text;
  // Font family; empty means the app's sans-serif family.
  std::string font;
  float fontSize = 44;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  bool wrap = true;
  // Multiplies the font's line height.
  float lineSpacing = 1;
  // No run is drawn smaller, whatever its markup asks (keeps small print
  // readable on a phone); 0: no floor.
  float minFontSize = 0;

  // The lines of the text at `width` reference pixels (wrapped when `wrap`),
  // cached until a field or the width changes.
  const std::vector<TextLine>& Lines(float width) const;
  // Height of those lines, with the line spacing.
  float TextHeight(float width) const;
  // The text without markup (what a reader sees), for searches.
  std::string PlainText() const;

  LayoutSizes LayoutSizesAlong(Axis axis, Vector2 currentSize) const override;
  uint64_t LayoutRevision() const override;
  void Draw(Painter& painter, const DrawArea& area) override;

 private:
  uint64_t Fingerprint() const;
  float LineHeight(const TextLine& line) const;

  struct Cache {
    uint64_t fingerprint = 0;
    float width = -1;
    std::vector<TextLine> lines;
  };
  mutable Cache cache_;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::FontStyle> {
  static constexpr std::pair<std::string_view, engine::FontStyle> values[] = {
      {"Normal", engine::FontStyle::Normal}, {"Bold", engine::FontStyle::Bold}};
};
