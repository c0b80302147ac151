#pragma once
// UIImageTheme: a theme entry for a themed element's image. `mainColor` is
// always applied; an empty `sprite` keeps the image's picture. Plain data,
// owned by the element's list; main thread only.
//
// In a layout template an entry is an object with any of the keys "theme"
// (a Theme name or number), "mainColor" ("#RRGGBB[AA]") and "sprite" (a
// sprite catalogue name):
//   {"theme": "KPSS", "mainColor": "#C0392B", "sprite": "kpss/logo"}
// Any other key is an error.

#include <string>

#include "engine/Color.h"
#include "engine/FieldTraits.h"
#include "ui/UITheme.h"

namespace ui {

struct UIImageTheme : UITheme {
  engine::Color mainColor;
  // Sprite catalogue name; empty: keep the image's picture.
  std::string sprite;
};

}  // namespace ui

template <>
struct engine::FieldTraits<ui::UIImageTheme> {
  static void Read(const nlohmann::json& value, ui::UIImageTheme& field,
                   const FieldContext& context);
};
