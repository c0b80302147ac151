/*
 * Looks up the title label among active objects only, and registers Set under its name in the
 * class registry.
 */
#include "ui/HeaderText.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"

namespace ui {

HeaderText* HeaderText::GetActive() {
  return engine::Engine::Current().scene().FindObjectOfType<HeaderText>(engine::Search::ActiveOnly);
}

void HeaderText::RegisterClass() {
  engine::ClassRegistry::Register<HeaderText>("HeaderText").Method("Set", &HeaderText::Set);
}

}  // namespace ui
