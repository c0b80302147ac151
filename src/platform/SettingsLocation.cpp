/*
 * Picks the folder for an app's settings and names the database file in it. A given folder wins;
 * otherwise SDL is asked, and a null answer becomes nullopt.
 */
#include "platform/SettingsLocation.h"

#include <SDL.h>

#include <memory>

#include "engine/Log.h"

namespace platform {

std::optional<std::filesystem::path> SettingsLocation::DataFolder(
    const std::string& package, const std::filesystem::path& dataDir) {
  if (!dataDir.empty()) return dataDir;
  // SDL knows each platform's place for an app's own files, and makes it.
  const std::unique_ptr<char, decltype(&SDL_free)> folder(
      SDL_GetPrefPath(kOrganisation, package.c_str()), &SDL_free);
  if (!folder) {
    engine::Log::Error(std::string("settings store: no data folder for ") + package + ": " +
                       SDL_GetError());
    return std::nullopt;
  }
  // The path copies the characters before `folder` frees SDL's buffer on return.
  return std::filesystem::path(folder.get());
}

std::filesystem::path SettingsLocation::DatabaseFile(const std::filesystem::path& dataFolder) {
  return dataFolder / kFileName;
}

}  // namespace platform
