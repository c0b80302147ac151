#pragma once
// InputField: an editable text. A press selects it (keys and typed text come
// to it) and places the caret; typed UTF-8 text is inserted at the caret or
// replaces the selection; arrows, Home, End (with shift: selecting),
// Backspace, Delete and select-all edit; Enter ends a single-line field
// (onEndEdit, onSubmit) and inserts a line break in a multi-line one. The caret
// and selection move by whole letters, never inside a UTF-8 sequence.
// `textComponent` shows the text (wrapped for multi-line), `placeholder` is
// shown while the text is empty. Main thread only.

#include <string>

#include "engine/ComponentRef.h"
#include "engine/EnumNames.h"
#include "engine/Event.h"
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

  void OnPointerDown(const PointerEvent& event) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(std::string_view utf8) override;
  void OnKey(Key key, bool shift) override;
  void OnSubmit() override;
  void Update() override;

  std::string text_;  // the template field "text"

 private:
  std::string text_shown_;
  size_t caret_ = 0;
  size_t anchor_ = 0;
  bool focused_ = false;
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
