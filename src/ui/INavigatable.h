#pragma once
// INavigatable: what a pager (UIDataNavigation) drives: a component on the
// pager's own object that shows the element at an index and says how many
// there are. Main thread only.

namespace ui {

class INavigatable {
 public:
  virtual ~INavigatable() = default;
  // Shows the element at `index` (0 .. GetElementCount() - 1).
  virtual void NavigateTo(int index) = 0;
  virtual int GetElementCount() = 0;
};

}  // namespace ui
