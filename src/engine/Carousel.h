#pragma once
// Carousel: a horizontal pager. The active children of `content` are pages,
// each as wide as the viewport (this object), laid side by side; a swipe
// further than a fifth of the width (or a fast flick) goes to the next or the
// previous page and the content glides there; code can go to a page. The
// widths are measured again each time the carousel becomes active (the screen
// may have changed size meanwhile). onPageChanged reports the new page.
// Main thread only.

#include "engine/Event.h"
#include "engine/EventHandlers.h"
#include "engine/ObjectRef.h"

namespace engine {

class Carousel : public Component, public IDragHandler {
 public:
  ObjectRef content;
  bool wrapAround = false;  // next after the last goes to the first
  Event<int> onPageChanged;

  int currentPage() const { return page_; }
  int pageCount() const;
  void NextPage();
  void PreviousPage();
  // Clamped to the pages there are; `animate` false jumps.
  void GoToPage(int page, bool animate = true);
  // Lays the pages out again for the current width.
  void Remeasure();

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnEnable() override;
  void Update() override;

 private:
  int page_ = 0;
  float offset_ = 0;  // content position, reference pixels (0 = first page)
  bool dragging_ = false;
};

}  // namespace engine
