#pragma once
// Carousel: a horizontal pager. The active children of `content` are pages,
// each as wide as the viewport (this object), laid side by side; a swipe
// further than a fifth of the width (or a fast flick) goes to the next or the
// previous page and the content glides there; code can go to a page. The
// widths are measured again each time the carousel becomes active (the screen
// may have changed size meanwhile). onPageChanged reports the new page.
// Main thread only.

#include <deque>
#include <vector>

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
  // Clamped to the pages there are (taken round them when wrapAround);
  // `animate` false jumps.
  void GoToPage(int page, bool animate = true);
  // Lays the pages out again for the current width.
  void Remeasure();

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnEnable() override;
  void Update() override;

 private:
  struct Sample {
    double time = 0;     // unscaled seconds
    float distance = 0;  // dragged so far, reference pixels, positive right
  };

  std::vector<GameObject*> Pages() const;
  // The page `page` means among `count` (> 0): clamped, or taken round.
  int PageFor(int page, int count) const;
  void PlaceContent();
  float DragDistance(const PointerEvent& event) const;
  // The pointer's recent speed when it was released, reference pixels per second.
  float ReleaseSpeed() const;

  int page_ = 0;
  float offset_ = 0;  // content position, reference pixels (0 = first page)
  bool dragging_ = false;
  float width_ = 0;  // as last measured
  int laidOutCount_ = 0;
  bool gliding_ = false;
  float glideFrom_ = 0;
  float glideTo_ = 0;
  float glideElapsed_ = 0;
  float dragStartOffset_ = 0;
  Vector2 dragStartPointer_;  // screen pixels
  float dragDistance_ = 0;
  std::deque<Sample> samples_;
};

}  // namespace engine
