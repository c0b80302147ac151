/*
 * Enters PushController in the engine's class registry under the name "PushController".
 */
#include "notifications/PushController.h"

#include "engine/ClassRegistry.h"

namespace notifications {

void PushController::RegisterClass() {
  engine::ClassRegistry::Register<PushController>("PushController");
}

}  // namespace notifications
