#pragma once
// UITextTheme: a theme entry for a themed element's label. Each part left at
// its default keeps the label's own value: an empty `text`, a white
// `mainColor`, an empty `font`. Plain data, owned by the element's list; main
// thread only.
//
// In a layout template an entry is an object with any of the keys "theme"
// (a Theme name or number), "text", "mainColor" ("#RRGGBB[AA]") and "font":
//   {"theme": "YKS", "text": "Hedef YKS", "mainColor": "#1E63B5", "font": "Roboto-Bold"}
// Any other key is an error.

#include <string>

#include "engine/Color.h"
#include "engine/FieldTraits.h"
#include "ui/UITheme.h"

namespace ui {

struct UITextTheme : UITheme {
  // Empty: keep the label's text.
  std::string text;
  // White: keep the label's colour.
  engine::Color mainColor;
  // Font family; empty: keep the label's font.
  std::string font;
};

}  // namespace ui

template <>
struct engine::FieldTraits<ui::UITextTheme> {
  static void Read(const nlohmann::json& value, ui::UITextTheme& field,
                   const FieldContext& context);
};
