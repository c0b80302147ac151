#include "engine/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/InputCaret.h"
#include "engine/TextMetrics.h"

namespace engine {
namespace {

constexpr std::string_view kDot = "\xE2\x80\xA2";  // U+2022, shown per letter of a password

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t PreviousBoundary(const std::string& text, size_t position) {
  position = std::min(position, text.size());
  if (position == 0) return 0;
  --position;
  while (position > 0 && IsContinuation(text[position]))
    --position;
  return position;
}

size_t NextBoundary(const std::string& text, size_t position) {
  if (position >= text.size()) return text.size();
  ++position;
  while (position < text.size() && IsContinuation(text[position]))
    ++position;
  return position;
}

// The letter boundary at or before `position`.
size_t BoundaryAtOrBefore(const std::string& text, size_t position) {
  position = std::min(position, text.size());
  while (position > 0 && position < text.size() && IsContinuation(text[position]))
    --position;
  return position;
}

size_t Letters(std::string_view text) {
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

// Byte offset of the start of letter `letters` (the end when there are fewer).
size_t OffsetOfLetter(std::string_view text, size_t letters) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(text[i])) continue;
    if (letters == 0) return i;
    --letters;
  }
  return text.size();
}

// Length of the well-formed UTF-8 sequence at `at`, or 0 when the bytes there
// are not one (stray continuation, overlong form, surrogate, cut short).
size_t SequenceLength(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(at + i);
    const unsigned char min = i == 1 ? low : 0x80, max = i == 1 ? high : 0xBF;
    if (next < min || next > max) return 0;
  }
  return length;
}

std::string LineText(const TextLine& line) {
  std::string joined;
  for (const TextRun& run : line.runs)
    joined += run.text;
  return joined;
}

double Now() {
  return Engine::Exists() ? Engine::Current().time().unscaledTime() : 0.0;
}

}  // namespace

void InputField::SetText(std::string text) {
  const std::string before = text_;
  SetTextWithoutNotify(std::move(text));
  if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
  text_ = Limited(Filter(text));
  caret_ = anchor_ = text_.size();
  RestartBlink();
  Refresh();
}

// Keeps what a field of this kind can hold: whole UTF-8 sequences, no control
// characters but the line break of a multi-line field.
std::string InputField::Filter(std::string_view typed) const {
  std::string kept;
  kept.reserve(typed.size());
  for (size_t i = 0; i < typed.size();) {
    const size_t length = SequenceLength(typed, i);
    if (length == 0) {
      ++i;
      continue;
    }
    const char c = typed[i];
    const bool control = length == 1 && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F);
    const bool lineBreak = c == '\n' && lineType == LineType::MultiLineNewline;
    const bool space = length == 1 && c == ' ';
    if ((!control || lineBreak) && !(space && contentType == ContentType::Email)) {
      kept.append(typed.substr(i, length));
    }
    i += length;
  }
  return kept;
}

std::string InputField::Limited(std::string text) const {
  if (characterLimit > 0) text.resize(OffsetOfLetter(text, static_cast<size_t>(characterLimit)));
  return text;
}

void InputField::Insert(std::string_view typed) {
  std::string piece = Filter(typed);
  if (piece.empty()) return;
  const bool erased = EraseSelection();
  if (characterLimit > 0) {
    const size_t used = Letters(text_);
    const size_t room =
        used < static_cast<size_t>(characterLimit) ? static_cast<size_t>(characterLimit) - used : 0;
    piece.resize(OffsetOfLetter(piece, room));
  }
  if (piece.empty() && !erased) return;
  text_.insert(caret_, piece);
  caret_ += piece.size();
  anchor_ = caret_;
  Changed();
}

// Removes the selected letters without notifying; true when there were any.
bool InputField::EraseSelection() {
  if (!HasSelection()) return false;
  const size_t from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
  text_.erase(from, to - from);
  caret_ = anchor_ = from;
  return true;
}

void InputField::Erase(size_t from, size_t to) {
  if (from >= to) return;
  text_.erase(from, to - from);
  caret_ = anchor_ = from;
  Changed();
}

void InputField::MoveCaret(size_t position, bool extend) {
  caret_ = position;
  if (!extend) anchor_ = caret_;
  RestartBlink();
  ShowState();
}

void InputField::Changed() {
  RestartBlink();
  Refresh();
  onValueChanged.Invoke(text_);
}

// Shows text_ in the text component and the placeholder while it is empty.
void InputField::Refresh() {
  shownFor_ = text_;
  shownType_ = contentType;
  if (contentType == ContentType::Password) {
    text_shown_.clear();
    for (size_t n = Letters(text_); n > 0; --n)
      text_shown_ += kDot;
  } else {
    text_shown_ = text_;
  }
  ++shownRevision_;
  ShowState();
}

// Puts the shown text into the text component (set in code after Awake, it is
// filled on the next frame) and shows the placeholder while the text is empty.
void InputField::ShowState() {
  ScrollToCaret();
  if (Text* shown = textComponent.get()) {
    shown->richText = false;
    shown->wrap = lineType == LineType::MultiLineNewline;
    shown->text.assign(text_shown_, viewStart_, viewEnd_ - viewStart_);
  }
  if (GameObject* hint = placeholder.get()) hint->SetActive(text_.empty());
}

// Keeps the caret inside a single-line field: the view starts no later than
// the caret, ends no earlier, holds as much as fits, and slides back when the
// text gets shorter. Before the first layout the width is unknown: all shows.
void InputField::ScrollToCaret() {
  const Text* shown = textComponent.get();
  const float width = shown != nullptr ? TextAreaSize().x : LineBreaker::kNoLimit;
  const ViewKey key{shownRevision_, caret_, width};
  if (key == viewKey_) return;
  viewKey_ = key;
  const size_t size = text_shown_.size();
  viewEnd_ = size;
  if (lineType != LineType::SingleLine || shown == nullptr || !std::isfinite(width)) {
    viewStart_ = 0;
    return;
  }
  const TextMetrics& metrics = TextMetrics::Current();
  const bool bold = shown->fontStyle == FontStyle::Bold;
  const auto measure = [&](size_t from, size_t to) {
    return metrics.Width(std::string_view(text_shown_).substr(from, to - from), shown->fontSize,
                         bold, shown->font);
  };
  const size_t caret = ShownOffset(caret_);
  viewStart_ = std::min(BoundaryAtOrBefore(text_shown_, viewStart_), caret);
  while (viewStart_ < caret && measure(viewStart_, caret) > width)
    viewStart_ = NextBoundary(text_shown_, viewStart_);
  while (viewStart_ > 0) {
    const size_t before = PreviousBoundary(text_shown_, viewStart_);
    if (measure(before, size) > width) break;
    viewStart_ = before;
  }
  viewEnd_ = caret;
  while (viewEnd_ < size) {
    const size_t next = NextBoundary(text_shown_, viewEnd_);
    if (measure(viewStart_, next) > width) break;
    viewEnd_ = next;
  }
}

void InputField::RestartBlink() {
  blinkStart_ = Now();
}

bool InputField::CaretBlinkOn() const {
  if (!focused_) return false;
  const double since = std::max(0.0, Now() - blinkStart_);
  return std::fmod(since, 2 * kBlinkSeconds) < kBlinkSeconds;
}

void InputField::EnsureCaretObject() {
  Text* shown = textComponent.get();
  if (shown == nullptr) return;
  auto existing = caretObject_.lock();
  if (existing && existing->IsAlive() && existing->parent() == &shown->gameObject()) return;
  GameObject& object = shown->gameObject().CreateChild("Caret");
  object.rect.anchorMin = {0, 0};
  object.rect.anchorMax = {1, 1};
  object.rect.offsetMin = {0, 0};
  object.rect.offsetMax = {0, 0};
  object.AddComponent<InputCaret>().field.Set(this);
  caretObject_ = object.weak_from_this();
}

void InputField::Awake() {
  SetTextWithoutNotify(text_);
  EnsureCaretObject();
}

void InputField::Update() {
  Selectable::Update();
  if (!Sync()) ShowState();
  EnsureCaretObject();
}

// Code may write text_ or switch the content type directly; that is taken as
// SetTextWithoutNotify, before any key uses a caret that may no longer fit.
// True when it refreshed.
bool InputField::Sync() {
  if (text_ == shownFor_ && contentType == shownType_) return false;
  SetTextWithoutNotify(text_);
  return true;
}

void InputField::OnSelect() {
  if (!IsInteractable()) return;
  Sync();
  focused_ = true;
  caret_ = BoundaryAtOrBefore(text_, caret_);
  anchor_ = BoundaryAtOrBefore(text_, anchor_);
  EnsureCaretObject();
  RestartBlink();
}

void InputField::OnDeselect() {
  if (!focused_) return;
  focused_ = false;
  anchor_ = caret_;
  onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
  if (focused_ && Engine::Exists()) {
    EventSystem& events = Engine::Current().ui().events();
    if (events.selected() == &gameObject()) events.SetSelected(nullptr);
  }
  OnDeselect();
  Selectable::OnDisable();
}

// Ends a single-line edit: onSubmit, onEndEdit, and the field lets go of the
// keyboard.
void InputField::Finish() {
  focused_ = false;
  anchor_ = caret_;
  onSubmit.Invoke(text_);
  onEndEdit.Invoke(text_);
  if (Engine::Exists()) {
    EventSystem& events = Engine::Current().ui().events();
    if (events.selected() == &gameObject()) events.SetSelected(nullptr);
  }
}

void InputField::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  Text* shown = textComponent.get();
  if (!IsInteractable() || shown == nullptr || !Engine::Exists()) return;
  Sync();
  const auto area = Engine::Current().ui().AreaOf(shown->gameObject());
  if (!area) return;
  MoveCaret(PositionAt(event.position, *area), false);
}

void InputField::OnTextInput(std::string_view utf8) {
  Sync();
  if (!focused_ || readOnly || !IsInteractable()) return;
  Insert(utf8);
}

void InputField::OnKey(Key key, bool shift) {
  Sync();
  if (!focused_ || !IsInteractable()) return;
  const bool multiLine = lineType == LineType::MultiLineNewline;
  const auto lineAt = [this](size_t position) {
    const auto lines = LayoutLines(TextAreaSize());
    return lines[LineOf(lines, position)];
  };
  switch (key) {
    case Key::Left:
      if (HasSelection() && !shift) {
        MoveCaret(std::min(caret_, anchor_), false);
      } else {
        MoveCaret(PreviousBoundary(text_, caret_), shift);
      }
      break;
    case Key::Right:
      if (HasSelection() && !shift) {
        MoveCaret(std::max(caret_, anchor_), false);
      } else {
        MoveCaret(NextBoundary(text_, caret_), shift);
      }
      break;
    case Key::Home:
      MoveCaret(multiLine ? lineAt(caret_).begin : 0, shift);
      break;
    case Key::End:
      MoveCaret(multiLine ? lineAt(caret_).end : text_.size(), shift);
      break;
    case Key::Up:
    case Key::Down: {
      const auto lines = LayoutLines(TextAreaSize());
      const size_t at = LineOf(lines, caret_);
      const bool up = key == Key::Up;
      if (!multiLine || (up && at == 0) || (!up && at + 1 >= lines.size())) {
        MoveCaret(up ? 0 : text_.size(), shift);
      } else {
        const Line& target = lines[up ? at - 1 : at + 1];
        const float x = lines[at].x + XOf(lines[at], caret_);
        MoveCaret(NearestIn(target, x - target.x), shift);
      }
      break;
    }
    case Key::SelectAll:
      anchor_ = 0;
      MoveCaret(text_.size(), true);
      break;
    case Key::Backspace:
      if (readOnly) break;
      if (EraseSelection()) {
        Changed();
      } else {
        Erase(PreviousBoundary(text_, caret_), caret_);
      }
      break;
    case Key::Delete:
      if (readOnly) break;
      if (EraseSelection()) {
        Changed();
      } else {
        Erase(caret_, NextBoundary(text_, caret_));
      }
      break;
    case Key::Enter:
      if (!multiLine) {
        Finish();
      } else if (!readOnly) {
        Insert("\n");
      }
      break;
  }
}

void InputField::OnSubmit() {
  if (!IsInteractable()) return;
  if (focused_) {
    Finish();
  } else if (Engine::Exists()) {
    Engine::Current().ui().events().SetSelected(&gameObject());
  }
}

// ---- where letters are on screen

size_t InputField::ShownOffset(size_t textOffset) const {
  if (contentType != ContentType::Password) return textOffset;
  return Letters(std::string_view(text_).substr(0, textOffset)) * kDot.size();
}

size_t InputField::TextOffset(size_t shownOffset) const {
  if (contentType != ContentType::Password) return std::min(shownOffset, text_.size());
  return OffsetOfLetter(text_, shownOffset / kDot.size());
}

// The text area in reference pixels as last laid out; unknown before the
// first layout, when lines break only at line breaks.
Vector2 InputField::TextAreaSize() const {
  const Text* shown = textComponent.get();
  if (shown != nullptr && Engine::Exists()) {
    const auto area = Engine::Current().ui().AreaOf(shown->gameObject());
    if (area && area->scale > 0)
      return {area->rect.width / area->scale, area->rect.height / area->scale};
  }
  return {LineBreaker::kNoLimit, 0};
}

// The text component's lines mapped back to offsets of text_, placed as the
// text component draws them. The breaker drops the spaces at a wrap and the
// line breaks, so each line is found in the shown text from where the last one
// ended. There is always at least one line (an empty text has one, for the
// caret), and a text ending in a line break has an empty last line.
std::vector<InputField::Line> InputField::LayoutLines(Vector2 areaSize) const {
  std::vector<Line> out;
  const Text* shown = textComponent.get();
  if (shown == nullptr) {
    out.push_back({0, text_.size(), 0, 0, 0});
    return out;
  }
  const TextMetrics& metrics = TextMetrics::Current();
  const float width = areaSize.x;
  const float emptyHeight = metrics.LineHeight(shown->fontSize, shown->font) * shown->lineSpacing;
  const std::string s = text_shown_.substr(viewStart_, viewEnd_ - viewStart_);  // as shown
  struct Found {
    size_t begin, end;
    float width, height;
  };
  std::vector<Found> found;
  size_t p = 0;
  for (const TextLine& line : shown->Lines(width)) {
    const std::string piece = LineText(line);
    while (p < s.size() && s.compare(p, piece.size(), piece) != 0)
      ++p;
    const size_t end = std::min(s.size(), p + piece.size());
    found.push_back(
        {p, end, line.width,
         metrics.LineHeight(line.height > 0 ? line.height : shown->fontSize, shown->font) *
             shown->lineSpacing});
    p = end;
    if (p < s.size() && s[p] == '\n') ++p;
  }
  if (found.empty() || (!s.empty() && s.back() == '\n' && found.back().end < s.size())) {
    found.push_back({s.size(), s.size(), 0, emptyHeight});
  }

  const int column = static_cast<int>(shown->alignment) % 3;
  const int row = static_cast<int>(shown->alignment) / 3;
  const float free = areaSize.y - (s.empty() ? emptyHeight : shown->TextHeight(width));
  float y = row == 0 ? 0 : row == 1 ? free / 2 : free;
  if (areaSize.y <= 0) y = 0;
  for (const Found& f : found) {
    float x = 0;
    if (std::isfinite(width))
      x = column == 0 ? 0 : column == 1 ? (width - f.width) / 2 : width - f.width;
    out.push_back(
        {TextOffset(viewStart_ + f.begin), TextOffset(viewStart_ + f.end), x, y, f.height});
    y += f.height;
  }
  return out;
}

// The last line starting at or before the position: a position at a wrap
// belongs to the line it starts.
size_t InputField::LineOf(const std::vector<Line>& lines, size_t position) {
  size_t at = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].begin <= position) at = i;
  }
  return at;
}

// Width of the line's shown letters before `position`.
float InputField::XOf(const Line& line, size_t position) const {
  const Text* shown = textComponent.get();
  if (shown == nullptr) return 0;
  const size_t from = ShownOffset(line.begin);
  const size_t to = ShownOffset(std::clamp(position, line.begin, line.end));
  return TextMetrics::Current().Width(std::string_view(text_shown_).substr(from, to - from),
                                      shown->fontSize, shown->fontStyle == FontStyle::Bold,
                                      shown->font);
}

size_t InputField::NearestIn(const Line& line, float x) const {
  size_t best = line.begin;
  float bestDistance = std::abs(XOf(line, line.begin) - x);
  for (size_t b = line.begin; b < line.end;) {
    b = std::min(NextBoundary(text_, b), line.end);
    const float distance = std::abs(XOf(line, b) - x);
    if (distance < bestDistance) {
      best = b;
      bestDistance = distance;
    }
  }
  return best;
}

InputField::CaretShape InputField::ShapeIn(const DrawArea& textArea) const {
  CaretShape shape;
  const float s = textArea.scale > 0 ? textArea.scale : 1;
  const auto lines = LayoutLines({textArea.rect.width / s, textArea.rect.height / s});
  const auto toScreen = [&](const Line& line, float from, float to) {
    return Rect{textArea.rect.x + (line.x + from) * s, textArea.rect.y + line.y * s,
                (to - from) * s, line.height * s};
  };
  const Line& caretLine = lines[LineOf(lines, caret_)];
  const float x = XOf(caretLine, caret_);
  const float half = kCaretWidth / 2;
  shape.caret = toScreen(caretLine, x - half, x + half);
  if (!HasSelection()) return shape;

  const size_t lo = std::min(caret_, anchor_), hi = std::max(caret_, anchor_);
  const Text* shown = textComponent.get();
  const float breakWidth = shown ? shown->fontSize * 0.25f : 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    const size_t next = i + 1 < lines.size() ? lines[i + 1].begin : text_.size() + 1;
    const size_t from = std::max(lo, line.begin);
    if (from >= std::min(hi, next)) continue;
    const float left = XOf(line, from);
    float right = XOf(line, std::min(hi, line.end));
    if (hi > line.end) right += breakWidth;  // the selection goes on past the line's end
    shape.selection.push_back(toScreen(line, left, right));
  }
  return shape;
}

size_t InputField::PositionAt(Vector2 screenPoint, const DrawArea& textArea) const {
  const float s = textArea.scale > 0 ? textArea.scale : 1;
  const auto lines = LayoutLines({textArea.rect.width / s, textArea.rect.height / s});
  const Vector2 local{(screenPoint.x - textArea.rect.x) / s, (screenPoint.y - textArea.rect.y) / s};
  size_t at = lines.size() - 1;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (local.y < lines[i].y + lines[i].height) {
      at = i;
      break;
    }
  }
  return NearestIn(lines[at], local.x - lines[at].x);
}

}  // namespace engine
