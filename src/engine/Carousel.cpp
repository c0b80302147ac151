/*
 * Moves a strip of pages by drag, glide or jump, with offset_ as the one position they share.
 * Remeasure has to run first, because width_ starts at 0; OnEnable and Update call it. OnEndDrag
 * hands over to GoToPage, which starts the glide that Update advances. dragging_ and gliding_ are
 * never both set.
 */
#include "engine/Carousel.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/WidgetGeometry.h"

namespace engine {
namespace {

constexpr float kGlideSeconds = 0.25f;
// A drag further than this fraction of the width turns the page.
constexpr float kSwipeFraction = 0.2f;
// A flick: faster than this at release (reference pixels per second) and
// longer than the minimum distance.
constexpr float kFlickSpeed = 1000;
constexpr float kFlickMinDistance = 30;
// The pointer's speed at release is taken over this much recent time.
constexpr double kFlickWindow = 0.1;
// Widths closer than this count as the same, reference pixels.
constexpr float kWidthTolerance = 0.5f;

double Now() {
  return Engine::Current().time().unscaledTime();
}

// With both anchors on the parent's left edge and full height, the offsets are simply the left and
// right edges. The content strip is placed this way too.
void PlacePage(RectTransform& rect, float left, float width) {
  rect.anchorMin = {0, 0};
  rect.anchorMax = {0, 1};
  rect.pivot = {0, 0.5f};
  rect.offsetMin = {left, 0};
  rect.offsetMax = {left + width, 0};
}

}  // namespace

std::vector<GameObject*> Carousel::Pages() const {
  std::vector<GameObject*> pages;
  GameObject* holder = content.get();
  if (holder == nullptr) return pages;
  for (const auto& child : holder->children()) {
    if (child->ActiveSelf() && child->IsAlive()) pages.push_back(child.get());
  }
  return pages;
}

int Carousel::pageCount() const {
  return static_cast<int>(Pages().size());
}

void Carousel::NextPage() {
  GoToPage(page_ + 1);
}

void Carousel::PreviousPage() {
  GoToPage(page_ - 1);
}

int Carousel::PageFor(int page, int count) const {
  // C++ remainders keep the sign, hence the second step: of 3 pages, -1 gives -1, then 2, then 2.
  if (wrapAround) return ((page % count) + count) % count;
  return std::clamp(page, 0, count - 1);
}

// Also called with the current page, to bring the content back after a drag that turned nothing.
void Carousel::GoToPage(int page, bool animate) {
  const int count = pageCount();
  if (count == 0) return;
  const int target = PageFor(page, count);
  dragging_ = false;
  glideTo_ = static_cast<float>(target) * width_;
  if (animate && offset_ != glideTo_) {
    gliding_ = true;
    // Starts from wherever the content is now, so a glide can be redirected midway without a jump.
    glideFrom_ = offset_;
    glideElapsed_ = 0;
  } else {
    gliding_ = false;
    offset_ = glideTo_;
    PlaceContent();
  }
  if (target == page_) return;
  // The page is stored before listeners run, so they see the new currentPage while the content is
  // still on its way.
  page_ = target;
  onPageChanged.Invoke(page_);
}

void Carousel::Remeasure() {
  width_ = WidgetGeometry::SizeOf(gameObject()).x;
  const auto pages = Pages();
  laidOutCount_ = static_cast<int>(pages.size());
  for (size_t i = 0; i < pages.size(); ++i)
    PlacePage(pages[i]->rect, static_cast<float>(i) * width_, width_);
  dragging_ = false;
  gliding_ = false;
  // With page 2 current and only two pages left, this gives 1 when clamped and 0 when wrapping
  // around.
  const int page = laidOutCount_ == 0 ? 0 : PageFor(page_, laidOutCount_);
  offset_ = static_cast<float>(page) * width_;
  PlaceContent();
  if (page == page_) return;
  page_ = page;
  onPageChanged.Invoke(page_);
}

void Carousel::PlaceContent() {
  GameObject* holder = content.get();
  if (holder == nullptr) return;
  PlacePage(holder->rect, -offset_, static_cast<float>(laidOutCount_) * width_);
}

float Carousel::DragDistance(const PointerEvent& event) const {
  return (event.position.x - dragStartPointer_.x) / WidgetGeometry::ScaleOf(gameObject());
}

float Carousel::ReleaseSpeed() const {
  // Samples come only from pointer moves, so an old last sample means the pointer was held still
  // before release.
  if (samples_.size() < 2 || Now() - samples_.back().time > kFlickWindow) return 0;
  const Sample& from = samples_.front();
  const Sample& to = samples_.back();
  const double seconds = to.time - from.time;
  return seconds > 0 ? static_cast<float>((to.distance - from.distance) / seconds) : 0;
}

void Carousel::OnBeginDrag(const PointerEvent& event) {
  if (pageCount() == 0 || width_ <= 0) return;
  dragging_ = true;
  gliding_ = false;
  // A drag may catch the content in mid-glide; it continues from that position, while page_ is
  // already the glide's target.
  dragStartOffset_ = offset_;
  dragStartPointer_ = event.position;
  dragDistance_ = 0;
  samples_.clear();
  samples_.push_back({Now(), 0});
}

void Carousel::OnDrag(const PointerEvent& event) {
  if (!dragging_) return;
  dragDistance_ = DragDistance(event);
  const double now = Now();
  samples_.push_back({now, dragDistance_});
  // Keeps one sample at least a window old, for the speed at release.
  while (samples_.size() > 2 && samples_[1].time <= now - kFlickWindow)
    samples_.pop_front();
  // The pointer moving right brings earlier pages in. Past the first and the
  // last page the content follows with resistance.
  const float wanted = dragStartOffset_ - dragDistance_;
  const float last = static_cast<float>(std::max(0, laidOutCount_ - 1)) * width_;
  // The part beyond the ends. At width 1000 with three pages, wanted 2300 is 300 over the last
  // offset of 2000, and only those 300 are damped.
  const float over = wanted < 0 ? wanted : wanted > last ? wanted - last : 0;
  offset_ = wanted - over + WidgetGeometry::RubberBand(over, width_);
  PlaceContent();
}

void Carousel::OnEndDrag(const PointerEvent&) {
  if (!dragging_) return;
  dragging_ = false;
  const float speed = ReleaseSpeed();
  const bool farEnough = std::fabs(dragDistance_) > width_ * kSwipeFraction;
  // Speed and distance must agree in direction, so pulling back just before release does not count
  // as a flick.
  const bool flicked = std::fabs(speed) > kFlickSpeed &&
                       std::fabs(dragDistance_) > kFlickMinDistance &&
                       (speed < 0) == (dragDistance_ < 0);
  int target = page_;
  // One swipe turns one page at most, however long it was. Dragging left (negative) goes to the
  // next.
  if (farEnough || flicked) target += dragDistance_ < 0 ? 1 : -1;
  GoToPage(target);
}

void Carousel::OnEnable() {
  Remeasure();
}

void Carousel::Update() {
  // Runs before the glide step, as Remeasure ends any glide and puts the content on its page at
  // the new width.
  if (std::fabs(WidgetGeometry::SizeOf(gameObject()).x - width_) > kWidthTolerance ||
      pageCount() != laidOutCount_) {
    Remeasure();
  }
  if (!gliding_) return;
  glideElapsed_ += static_cast<float>(Engine::Current().time().unscaledDeltaTime());
  const float done = std::min(1.0f, glideElapsed_ / kGlideSeconds);
  // Fast at first and slow at the end: halfway through the time, 1 - 0.125 = 0.875 of the way is
  // done.
  const float eased = 1 - (1 - done) * (1 - done) * (1 - done);
  offset_ = glideFrom_ + (glideTo_ - glideFrom_) * eased;
  if (done >= 1) gliding_ = false;
  PlaceContent();
}

}  // namespace engine
