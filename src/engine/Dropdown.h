#pragma once
// Dropdown: a control showing the chosen option in `captionText`; a click opens
// a list of the options (drawn over everything, in the overlay canvas when one
// exists, else over the dropdown's canvas) and a tap on one chooses it and
// closes the list; a tap outside closes it. onValueChanged reports the chosen
// index. Options are components so that app code can use its own option
// classes (DropdownOption or classes derived from it). Main thread only.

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
  void AddOption(std::shared_ptr<DropdownOption> option);
  void ClearOptions();
  // -1 when there are no options.
  int value() const { return value_; }
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  // Updates the caption from the chosen option.
  void RefreshShownValue();

  bool IsExpanded() const;
  void Show();  // opens the list
  void Hide();  // closes it

  void OnPointerClick(const PointerEvent& event) override;
  void OnSubmit() override;
  void OnDisable() override;

 private:
  std::vector<std::shared_ptr<DropdownOption>> options_;
  int value_ = -1;
  std::weak_ptr<GameObject> list_;
};

}  // namespace engine
