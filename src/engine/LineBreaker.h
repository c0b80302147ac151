#pragma once
// LineBreaker: wraps styled runs (see RichText.h) into lines no wider than a
// limit, for labels and input fields.
//
// Rules: "\n" always ends a line. Lines break at spaces; the spaces at a break
// are dropped, other spaces are kept and measured. A word wider than the limit
// on its own is cut between characters, never inside a UTF-8 sequence, and each
// line takes at least one character, so the wrap always ends. A line that fits
// exactly (within a thousandth of a pixel, for rounding) is not broken. A word
// may span runs ("ab<b>cd</b>" is one word).
//
// Widths come from the injected measure (no fonts here); a line's width is the
// sum of its pieces' widths. A line's height is the largest font size on it (the
// renderer applies the font's line spacing); an empty line takes the size of the
// run that ended it. Pure function; the caller's thread.

#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/RichText.h"

namespace engine {

// Width of `text` (UTF-8, one style) at a font size and weight.
using MeasureText = std::function<float(std::string_view text, float size, bool bold)>;

struct TextLine {
  std::vector<TextRun> runs;  // styles as given; neighbours differ in style
  float width = 0;
  float height = 0;
};

class LineBreaker {
 public:
  static constexpr float kNoLimit = std::numeric_limits<float>::infinity();

  // `baseSize` is the label's size, for runs without one. No runs: no lines.
  static std::vector<TextLine> Break(const std::vector<TextRun>& runs, float baseSize,
                                     float maxWidth, const MeasureText& measure);
};

}  // namespace engine
