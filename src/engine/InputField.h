#pragma once
// InputField: an editable text. A press selects it (keys and typed text come
// to it) and places the caret; typed UTF-8 text is inserted at the caret or
// replaces the selection; arrows, Home, End (with shift: selecting),
// Backspace, Delete and select-all edit; Enter ends a single-line field
// (onEndEdit, onSubmit) and inserts a line break in a multi-line one. The caret
// and selection move by whole letters, never inside a UTF-8 sequence.
// `textComponent` shows the text (wrapped for multi-line), `placeholder` is
// shown while the text is empty. Main thread only.
//
// The text component shows the text literally (its rich text is turned off),
// as dots for Password. The character limit counts letters (code points), not
// bytes. Typed text loses control characters and broken UTF-8 sequences; a
// single-line field also drops line breaks, an Email field spaces. A read-only
// field moves the caret and selects but never changes its text. The caret and
// the selection are drawn by an InputCaret on a child "Caret" of the text
// object, created when the text component is known (Awake, or later).
// Losing the selection (a press elsewhere) ends the edit: onEndEdit. A
// single-line text wider than the field shows the stretch around the caret.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ComponentRef.h"
#include "engine/EnumNames.h"
#include "engine/Event.h"
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "engine/Selectable.h"
#include "engine/Text.h"

namespace engine {

enum class LineType { SingleLine, MultiLineNewline };
enum class ContentType { Standard, Email, Password };

class InputField : public Selectable,
                   public ISelectHandler,
                   public IKeyboardHandler,
                   public ISubmitHandler {
 public:
  ComponentRef<Text> textComponent;
  ObjectRef placeholder;
  LineType lineType = LineType::SingleLine;
  ContentType contentType = ContentType::Standard;  // Password shows dots
  int characterLimit = 0;                           // letters; 0: none
  bool readOnly = false;
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;
  Event<std::string> onSubmit;

  const std::string& text() const { return text_; }
  // Replaces the text (cut to the limit), caret at the end; raises onValueChanged.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  bool isFocused() const { return focused_; }
  // Caret and selection anchor as byte offsets into text().
  size_t caretPosition() const { return caret_; }
  size_t selectionAnchor() const { return anchor_; }

  bool HasSelection() const { return caret_ != anchor_; }
  // The text as the text component shows it (dots for Password).
  const std::string& shownText() const { return text_shown_; }

  // Where the caret and the selection go on screen for the text component's
  // drawn area (screen pixels), for the caret graphic.
  struct CaretShape {
    Rect caret;
    std::vector<Rect> selection;  // one band per line, empty without a selection
  };
  CaretShape ShapeIn(const DrawArea& textArea) const;
  // The letter boundary nearest a screen point: the nearest line by height,
  // then the nearest boundary along it.
  size_t PositionAt(Vector2 screenPoint, const DrawArea& textArea) const;
  // Whether the blinking caret is showing now: focused, and in the visible half
  // of its blink (which restarts at every edit and caret move).
  bool CaretBlinkOn() const;
  static constexpr double kBlinkSeconds = 0.5;
  static constexpr float kCaretWidth = 3;  // reference pixels

  void OnPointerDown(const PointerEvent& event) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(std::string_view utf8) override;
  void OnKey(Key key, bool shift) override;
  void OnSubmit() override;
  void Awake() override;
  void OnDisable() override;
  void Update() override;

  std::string text_;  // the template field "text"

 private:
  // One shown line; offsets into text_, lengths in reference pixels from the
  // text area's top-left corner.
  struct Line {
    size_t begin = 0;
    size_t end = 0;
    float x = 0;
    float y = 0;
    float height = 0;
  };

  std::string Filter(std::string_view typed) const;
  std::string Limited(std::string text) const;
  void Insert(std::string_view typed);
  bool EraseSelection();
  void Erase(size_t from, size_t to);
  void MoveCaret(size_t position, bool extend);
  void Changed();
  void Finish();
  bool Sync();
  void Refresh();
  void ShowState();
  void ScrollToCaret();
  void EnsureCaretObject();
  void RestartBlink();

  size_t ShownOffset(size_t textOffset) const;
  size_t TextOffset(size_t shownOffset) const;
  Vector2 TextAreaSize() const;
  std::vector<Line> LayoutLines(Vector2 areaSize) const;
  static size_t LineOf(const std::vector<Line>& lines, size_t position);
  float XOf(const Line& line, size_t position) const;
  size_t NearestIn(const Line& line, float x) const;

  std::string text_shown_;
  std::string shownFor_;  // text_ when last shown, to notice direct writes
  ContentType shownType_ = ContentType::Standard;
  uint64_t shownRevision_ = 0;
  // The text component shows text_shown_[viewStart_, viewEnd_): all of it but
  // for a single-line text wider than the field. Recomputed when the text, the
  // caret or the width changes.
  size_t viewStart_ = 0;
  size_t viewEnd_ = 0;
  struct ViewKey {
    uint64_t revision = ~uint64_t{0};
    size_t caret = 0;
    float width = -1;
    friend bool operator==(const ViewKey&, const ViewKey&) = default;
  } viewKey_;
  size_t caret_ = 0;
  size_t anchor_ = 0;
  bool focused_ = false;
  double blinkStart_ = 0;
  std::weak_ptr<GameObject> caretObject_;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::LineType> {
  static constexpr std::pair<std::string_view, engine::LineType> values[] = {
      {"SingleLine", engine::LineType::SingleLine},
      {"MultiLineNewline", engine::LineType::MultiLineNewline}};
};

template <>
struct engine::EnumNames<engine::ContentType> {
  static constexpr std::pair<std::string_view, engine::ContentType> values[] = {
      {"Standard", engine::ContentType::Standard},
      {"Email", engine::ContentType::Email},
      {"Password", engine::ContentType::Password}};
};
