#include "ui/ToastNotice.h"

#include "core/Wait.h"
#include "engine/ClassRegistry.h"

namespace ui {

void ToastNotice::SetText(std::string text) {
  if (engine::Text* label = body.get()) label->text = std::move(text);
}

void ToastNotice::Start() {
  RemoveLater();  // runs on by itself; abandoned if the notice goes first
}

engine::Task<> ToastNotice::RemoveLater() {
  co_await core::Wait::Seconds(duration);
  gameObject().Destroy();
}

void ToastNotice::RegisterClass() {
  engine::ClassRegistry::Register<ToastNotice>("ToastNotice")
      .Base<UIElement>()
      .Field("body", &ToastNotice::body)
      .Field("duration", &ToastNotice::duration);
}

}  // namespace ui
