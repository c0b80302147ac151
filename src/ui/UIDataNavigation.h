#pragma once
// UIDataNavigation: a pager with wrap-around. Its arrows (bound in the layout
// to GoForward and GoBackward) move `currentIndex` through the elements of the
// INavigatable component on the same object, from the last back to the first
// and the other way round, and write "<index + 1> / <count>" into
// `questionNumber`. The pager does not own the handler; both live on one
// object. Main thread only.
//
// Failures: navigating or resetting without an INavigatable on the object
// throws std::logic_error (a layout fault).

#include <cstdint>
#include <memory>

#include "engine/ComponentRef.h"
#include "engine/EnumNames.h"
#include "engine/Text.h"
#include "ui/INavigatable.h"
#include "ui/UIPanel.h"

namespace ui {

class UIDataNavigation : public UIPanel {
 public:
  enum class Direction : int32_t { Forward = 0, Backward = 1 };

  // Where the position text goes; none: no text is written.
  engine::ComponentRef<engine::Text> questionNumber;
  int32_t currentIndex = 0;

  // Takes the INavigatable component of the object (in a template every
  // component exists by then; code adds the handler first).
  void Awake() override;

  // The INavigatable on the same object, or none.
  INavigatable* navigationHandler() const;

  void GoForward() { Navigate(Direction::Forward); }
  void GoBackward() { Navigate(Direction::Backward); }
  // One step in `direction`, wrapping at both ends; tells the handler and
  // updates the text.
  void Navigate(Direction direction);
  // Back to the first element's number; the handler is not told.
  void ResetIndex();

  static void RegisterClass();

 private:
  INavigatable& Handler() const;
  void UpdateText(INavigatable& handler);

  std::weak_ptr<engine::Component> handler_;
};

}  // namespace ui

template <>
struct engine::EnumNames<ui::UIDataNavigation::Direction> {
  using T = ui::UIDataNavigation::Direction;
  static constexpr std::pair<std::string_view, T> values[] = {{"Forward", T::Forward},
                                                              {"Backward", T::Backward}};
};
