#pragma once
// SettingsLocation: where an installed app keeps its settings store. The data
// folder is the one given on the command line (--data-dir) or else the
// platform's per-app data folder: $XDG_DATA_HOME/pusulam/<package>/ or
// ~/.local/share/pusulam/<package>/ on a desktop, the app's own storage on a
// phone (SDL's preference path). The store itself is "settings.db" in it.
//
// Class-wide and stateless; any thread (it reads the environment).
// Failure: no data folder can be found or made: nullopt, and a logged error.

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class SettingsLocation {
 public:
  // `package` is the app's package identifier ("com.pusulam.yks");
  // `dataDir`, when not empty, is used as it is. The default folder is created.
  static std::optional<std::filesystem::path> DataFolder(const std::string& package,
                                                         const std::filesystem::path& dataDir);
  static std::filesystem::path DatabaseFile(const std::filesystem::path& dataFolder);

  static constexpr const char* kOrganisation = "pusulam";
  static constexpr const char* kFileName = "settings.db";
};

}  // namespace platform
