#pragma once
// The event handler interfaces. A component takes an event by deriving from
// the interface; the event system finds the receiving object by starting at
// the object hit by the pointer (or the selected object, for keys) and going up
// to the first object that has a component with the interface, then calls that
// interface on every such component of that object. Main thread only.

#include <string_view>

#include "engine/PointerEvent.h"

namespace engine {

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& event) = 0;
};

// Sent to the object that took the press, wherever the pointer is released.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& event) = 0;
};

// Released over the same object that took the press, without a drag between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};

// A press that moved further than the drag threshold becomes a drag: the
// pressed object gets its pointer-up at once, no click follows, and the drag
// handler gets BeginDrag, Drag for every move, and EndDrag on release.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent& event) = 0;
  virtual void OnEndDrag(const PointerEvent&) {}
};

class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(const PointerEvent& event) = 0;
};

// Submit: the Enter key on the selected object, or a control clicked from
// code (the back control answering the back key).
class ISubmitHandler {
 public:
  virtual ~ISubmitHandler() = default;
  virtual void OnSubmit() = 0;
};

// The selected object is the one keys and text go to; a press selects the
// first object up from the hit that has an ISelectHandler, or nothing.
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
};

enum class Key { Backspace, Delete, Left, Right, Up, Down, Home, End, Enter, SelectAll };

// Keys and typed text for the selected object.
class IKeyboardHandler {
 public:
  virtual ~IKeyboardHandler() = default;
  virtual void OnTextInput(std::string_view utf8) = 0;
  // `shift` extends a selection with the arrow, Home and End keys.
  virtual void OnKey(Key key, bool shift) = 0;
};

}  // namespace engine
