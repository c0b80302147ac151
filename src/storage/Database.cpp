/*
 * Forwards to the platform's settings store and holds no data itself. A failed flush on quit is
 * logged, not thrown.
 */
#include "storage/Database.h"

#include "engine/ClassRegistry.h"
#include "engine/Log.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"

namespace storage {

bool Database::HasKey(std::string_view key) const {
  return platform::Platform::settings().HasKey(key);
}

void Database::OnApplicationQuit() {
  if (!platform::Platform::settings().Flush())
    engine::Log::Error("the settings store could not be written on quit");
}

void Database::RegisterClass() {
  engine::ClassRegistry::Register<Database>("Database");
}

}  // namespace storage
