#include "account/LoginCanvas.h"

#include "engine/ClassRegistry.h"

namespace account {

void LoginCanvas::RegisterClass() {
  engine::ClassRegistry::Register<LoginCanvas>("LoginCanvas").Base<ui::UICanvas>();
}

}  // namespace account
