/*
 * Wraps styled text greedily, one line at a time. The runs are first split into word, space and
 * newline pieces; Wrapper then walks the pieces, holding spaces back in pending_ until the next
 * word shows whether they stay on the line or vanish at a break. Pieces only point into the
 * caller's runs, which must stay alive and unchanged during the pass, while the finished lines
 * hold their own text.
 */
#include "engine/LineBreaker.h"

#include <algorithm>

namespace engine {
namespace {

enum class PieceKind { Word, Space, Newline };

// A stretch of one run: part of a word, spaces, or one "\n".
struct Piece {
  const TextRun* run;
  std::string_view text;
  PieceKind kind;
};

PieceKind KindOf(char c) {
  if (c == '\n') return PieceKind::Newline;
  if (c == ' ' || c == '\t') return PieceKind::Space;
  return PieceKind::Word;
}

// A piece never crosses a run, so "ab<b>cd</b>" gives two Word pieces in a row, which Run joins
// again. Each "\n" is a piece of its own, so "\n\n" ends two lines.
std::vector<Piece> SplitIntoPieces(const std::vector<TextRun>& runs) {
  std::vector<Piece> pieces;
  for (const TextRun& run : runs) {
    const std::string_view text = run.text;
    size_t start = 0;
    while (start < text.size()) {
      const PieceKind kind = KindOf(text[start]);
      size_t end = start + 1;
      while (kind != PieceKind::Newline && end < text.size() && KindOf(text[end]) == kind)
        ++end;
      pieces.push_back({&run, text.substr(start, end - start), kind});
      start = end;
    }
  }
  return pieces;
}

// Byte length of the UTF-8 sequence that starts at text[at].
size_t SequenceLength(std::string_view text, size_t at) {
  // Starts one past `at`, so the result is at least 1 and the cutting loop advances even on
  // malformed text.
  size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    ++end;
  return end - at;
}

class Wrapper {
 public:
  Wrapper(float baseSize, float maxWidth, const MeasureText& measure)
      : baseSize_(baseSize), maxWidth_(maxWidth), measure_(measure) {}

  void Run(const std::vector<Piece>& pieces) {
    size_t i = 0;
    while (i < pieces.size()) {
      const Piece& piece = pieces[i];
      if (piece.kind == PieceKind::Newline) {
        // Spaces before an explicit newline are kept and count in the width, unlike those at a
        // wrapped break.
        AddPending();
        Grow(SizeOf(*piece.run));
        EndLine();
        ++i;
      } else if (piece.kind == PieceKind::Space) {
        pending_.push_back(piece);
        ++i;
      } else {
        size_t end = i;
        while (end < pieces.size() && pieces[end].kind == PieceKind::Word)
          ++end;
        PlaceWord(pieces, i, end);
        i = end;
      }
    }
    AddPending();
    // Text ending in "\n" still gets its last, empty line, because lines_ is not empty; no pieces
    // at all give no line.
    if (!line_.runs.empty() || !lines_.empty()) EndLine();
  }

  std::vector<TextLine> TakeLines() { return std::move(lines_); }

 private:
  float SizeOf(const TextRun& run) const { return run.size.value_or(baseSize_); }
  float Measure(const Piece& piece, std::string_view text) const {
    return measure_(text, SizeOf(*piece.run), piece.run->bold);
  }
  bool Fits(float width) const { return width <= maxWidth_ + 1e-3f; }

  void PlaceWord(const std::vector<Piece>& pieces, size_t begin, size_t end) {
    float wordWidth = 0;
    for (size_t i = begin; i < end; ++i)
      wordWidth += Measure(pieces[i], pieces[i].text);
    float spaceWidth = 0;
    for (const Piece& space : pending_)
      spaceWidth += Measure(space, space.text);
    // An empty line is never ended here, since a break would gain no room. With 5 per character,
    // "aaaa bbbb" needs 20 + 5 + 20 = 45 and breaks at a limit of 44.9.
    if (!line_.runs.empty() && !Fits(line_.width + spaceWidth + wordWidth)) {
      pending_.clear();  // spaces at a break are dropped
      EndLine();
    }
    AddPending();
    if (Fits(line_.width + wordWidth)) {
      for (size_t i = begin; i < end; ++i)
        Add(pieces[i], pieces[i].text, Measure(pieces[i], pieces[i].text));
      return;
    }
    for (size_t i = begin; i < end; ++i)
      PlaceCut(pieces[i]);
  }

  // Places a piece of a word too long for one line, character by character.
  void PlaceCut(const Piece& piece) {
    std::string_view rest = piece.text;
    while (!rest.empty()) {
      size_t take = 0;
      float width = 0;
      while (take < rest.size()) {
        const size_t next = take + SequenceLength(rest, take);
        // Measures the whole prefix again for each added character, so the width comes from one
        // call on the text as placed, not from a sum of single characters.
        const float candidate = Measure(piece, rest.substr(0, next));
        if (!Fits(line_.width + candidate)) break;
        take = next;
        width = candidate;
      }
      // Nothing fits beside the text already there, so the same rest is tried again on an empty
      // line. That round takes at least one character, which is why the loop ends.
      if (take == 0 && !line_.runs.empty()) {
        EndLine();
        continue;
      }
      if (take == 0) {  // not even one character fits: it takes the line alone
        take = SequenceLength(rest, 0);
        width = Measure(piece, rest.substr(0, take));
      }
      Add(piece, rest.substr(0, take), width);
      rest.remove_prefix(take);
    }
  }

  void AddPending() {
    for (const Piece& space : pending_)
      Add(space, space.text, Measure(space, space.text));
    pending_.clear();
  }

  void Add(const Piece& piece, std::string_view text, float width) {
    // Joins neighbours of one style, so "iki kelime" becomes one run again after being split into
    // three pieces.
    if (!line_.runs.empty() && line_.runs.back().SameStyle(*piece.run)) {
      line_.runs.back().text += text;
    } else {
      TextRun run = *piece.run;
      run.text = text;
      line_.runs.push_back(std::move(run));
    }
    line_.width += width;
    Grow(SizeOf(*piece.run));
  }

  void Grow(float size) { line_.height = std::max(line_.height, size); }

  void EndLine() {
    // Zero means nothing grew the line, as for the empty one after a trailing "\n".
    if (line_.height == 0) line_.height = baseSize_;
    lines_.push_back(std::move(line_));
    // Moving leaves the old width and height in place, so the line has to be reset before the next
    // one starts.
    line_ = TextLine{};
  }

  float baseSize_;
  float maxWidth_;
  // Held by reference, so the function object must outlive the Wrapper.
  const MeasureText& measure_;
  TextLine line_;
  std::vector<Piece> pending_;  // spaces waiting for the next word
  std::vector<TextLine> lines_;
};

}  // namespace

std::vector<TextLine> LineBreaker::Break(const std::vector<TextRun>& runs, float baseSize,
                                         float maxWidth, const MeasureText& measure) {
  Wrapper wrapper(baseSize, maxWidth, measure);
  wrapper.Run(SplitIntoPieces(runs));
  return wrapper.TakeLines();
}

}  // namespace engine
