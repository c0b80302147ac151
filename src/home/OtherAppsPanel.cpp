/*
 * Appends each app it is handed by moving the shared pointer in, with no check for null or
 * repeats.
 */
#include "home/OtherAppsPanel.h"

#include <utility>

#include "engine/ClassRegistry.h"

namespace home {

void OtherAppsPanel::CreateAppElement(std::shared_ptr<content::App> app) {
  createdApps.push_back(std::move(app));
}

void OtherAppsPanel::RegisterClass() {
  engine::ClassRegistry::Register<OtherAppsPanel>("OtherAppsPanel").Base<ui::UIPanel>();
}

}  // namespace home
