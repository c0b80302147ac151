#pragma once
// RichText: splits a label's text into runs of one style, from the markup
//
//   <size=N>...</size>           font size N reference pixels (N > 0, decimals allowed)
//   <b>...</b>                   bold
//   <color=#RRGGBB[AA]>...</color>
//
// Tags nest. A tag that is unknown, malformed (<size=x>, <color=red>), never
// closed, or closed out of order stays in the text as literal characters, and so
// does a closing tag without its opening one. Text is UTF-8 and passes through
// untouched; tags are plain ASCII, so a multi-byte letter is never cut.
// Pure functions; any thread.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace engine {

// One stretch of text in one style. Unset size or colour: the label's own.
struct TextRun {
  std::string text;
  std::optional<float> size;
  bool bold = false;
  std::optional<Color> color;

  friend bool operator==(const TextRun&, const TextRun&) = default;
  bool SameStyle(const TextRun& other) const {
    return size == other.size && bold == other.bold && color == other.color;
  }
};

class RichText {
 public:
  // Runs in text order; neighbours always differ in style; no empty runs.
  static std::vector<TextRun> Parse(std::string_view text);
};

}  // namespace engine
