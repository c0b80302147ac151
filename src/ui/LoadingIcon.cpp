#include "ui/LoadingIcon.h"

#include <algorithm>

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "ui/TransformExtension.h"

namespace ui {
namespace {

// The engine's delayed calls run at most once a frame; a non-positive speed
// would ask for a step every frame, which is what this gives.
constexpr double kShortestStep = 1e-3;

}  // namespace

void LoadingIcon::Start() {
  if (!begun_) Begin();
}

void LoadingIcon::Enable() {
  gameObject().SetActive(true);
  Begin();
}

void LoadingIcon::Disable() {
  if (destroyItself) {
    gameObject().Destroy();
    return;
  }
  CancelInvoke();
  gameObject().SetActive(false);
}

// Steps already scheduled are cancelled first, so that Enable while spinning,
// or before the first showing, never doubles the speed.
void LoadingIcon::Begin() {
  begun_ = true;
  CancelInvoke();
  RotateStep();
  InvokeRepeating([this] { CheckContent(); }, kCheckSeconds, kCheckSeconds);
  CheckContent();
}

void LoadingIcon::RotateStep() {
  float& rotation = gameObject().rect.rotation;
  rotation += kStepDegrees;
  if (rotation <= -360) rotation += 360;  // keeps the angle small over a long wait
  Invoke([this] { RotateStep(); }, std::max<double>(rotateSpeed, kShortestStep));
}

void LoadingIcon::CheckContent() {
  if (!rotateForever && ContentArrived()) Disable();
}

bool LoadingIcon::ContentArrived() const {
  const engine::GameObject* list = contents.get();
  if (list != nullptr && TransformExtension::GetActiveChildCount(*list) > 0) return true;
  const engine::Image* picture = image.get();
  return picture != nullptr && picture->HasSprite();
}

void LoadingIcon::RegisterClass() {
  engine::ClassRegistry::Register<LoadingIcon>("LoadingIcon")
      .Base<UIElement>()
      .Field("rotateForever", &LoadingIcon::rotateForever)
      .Field("destroyItself", &LoadingIcon::destroyItself)
      .Field("rotateSpeed", &LoadingIcon::rotateSpeed)
      .Field("contents", &LoadingIcon::contents)
      .Field("image", &LoadingIcon::image)
      .Method("Enable", &LoadingIcon::Enable)
      .Method("Disable", &LoadingIcon::Disable);
}

}  // namespace ui
