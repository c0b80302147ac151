#pragma once
// LoadingIcon: the spinner placed over a list or a picture while it loads.
// While spinning it turns its object by 30 degrees clockwise every
// `rotateSpeed` seconds (scaled time) and checks every 0.25 s whether the
// content has arrived: `contents` has an active direct child, or `image` has
// a picture. Then it stops: destroys its object when `destroyItself`, else
// cancels its steps and deactivates. With `rotateForever` it never stops by
// itself. It starts when first shown (unless Enable started it before) and
// on Enable. All fields are layout
// values. Main thread only.

#include "engine/ComponentRef.h"
#include "engine/Image.h"
#include "engine/ObjectRef.h"
#include "ui/UIElement.h"

namespace ui {

class LoadingIcon : public UIElement {
 public:
  // How often the content is checked, in seconds.
  static constexpr double kCheckSeconds = 0.25;
  // One rotation step, degrees counter-clockwise (negative: clockwise).
  static constexpr float kStepDegrees = -30;

  bool rotateForever = false;
  bool destroyItself = false;
  // Seconds between rotation steps.
  float rotateSpeed = 0.1f;
  engine::ObjectRef contents;
  engine::ComponentRef<engine::Image> image;

  void Start() override;
  // Activates the icon and starts spinning again.
  void Enable();
  // Stops spinning: destroys the object when destroyItself, else cancels the
  // scheduled steps and checks and deactivates it.
  void Disable();

  static void RegisterClass();

 private:
  void Begin();
  void RotateStep();
  void CheckContent();
  bool ContentArrived() const;

  bool begun_ = false;
};

}  // namespace ui
