#pragma once
// Dropdown: a control showing the chosen option in `captionText`; a click opens
// a list of the options (drawn over everything, in the overlay canvas when one
// exists, else over the dropdown's canvas) and a tap on one chooses it and
// closes the list; a tap outside closes it. onValueChanged reports the chosen
// index. Options are shared objects of class DropdownOption, so that app code can use its own
// option classes derived from it. Main thread only.
//
// The open list is a subtree of new objects under the top-level canvas with the
// highest sortingOrder: a full-screen transparent blocker that closes the list
// when tapped, then a white card below the dropdown (above it when there is no
// room below; scrolling when the rows do not fit on the screen) with one row
// per option, each a Button with a Text. The list holds only weak handles to
// the dropdown, and closes when the dropdown is disabled or destroyed.

#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/ComponentRef.h"
#include "engine/Text.h"

namespace engine {

// One choice of a dropdown. App code derives from it to carry its own data.
class DropdownOption {
 public:
  virtual ~DropdownOption() = default;
  std::string text;
};

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  ComponentRef<Text> captionText;
  Event<int> onValueChanged;

  const std::vector<std::shared_ptr<DropdownOption>>& options() const { return options_; }
  // The first option added to an empty dropdown becomes the chosen one (the
  // caption shows it; no event).
  void AddOption(std::shared_ptr<DropdownOption> option);
  // Plain options with these texts replace the current ones; the chosen index
  // is kept when it is still valid (the template field "options").
  void SetOptionTexts(const std::vector<std::string>& texts);
  // No options left: value -1, empty caption, list closed; no event.
  void ClearOptions();
  // -1 when there are no options.
  int value() const { return value_; }
  // Chooses an option, the index clamped to the options; raises onValueChanged
  // when the chosen index changes.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  // Updates the caption from the chosen option.
  void RefreshShownValue();

  bool IsExpanded() const;
  void Show();  // opens the list (nothing to open without options)
  void Hide();  // closes it
  // The open list's root object (blocker and card below it), or none.
  GameObject* list() const;

  // Look of the list, in reference pixels.
  static constexpr float kRowHeight = 120;
  static constexpr float kTextSize = 44;
  static constexpr float kCardPadding = 12;

  void OnPointerClick(const PointerEvent& event) override;
  void OnSubmit() override;
  void Awake() override;
  void OnDisable() override;

 private:
  int Clamped(int index) const;
  GameObject& ListParent() const;
  void PlaceCard(GameObject& card, const GameObject& listParent, float height) const;
  void AddRow(GameObject& content, int index);

  std::vector<std::shared_ptr<DropdownOption>> options_;
  int value_ = -1;
  std::weak_ptr<GameObject> list_;
};

}  // namespace engine
