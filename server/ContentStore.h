// ContentStore: the content folder read into memory. Each subfolder other than `common` is a
// theme (yks, kpss, yds); each holds one JSON file per content endpoint (ContentEndpoint) and
// may hold images/; `common/images/` holds pictures shared by every theme.
//
// Load() reads and checks every endpoint file once, so a broken file is reported at start-up
// with its name rather than as a bad reply later. A theme may lack some files; those endpoints
// then answer 404. Pictures are not loaded: they are read from disk per request.
//
// Owned by ContentServer; constant after Load, so any thread may read it.

#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "server/ThemeContent.h"

namespace devserver {

class ContentStore {
 public:
  // The folder is missing, not a folder, holds no theme folder, or an endpoint file is not
  // valid JSON of its endpoint's shape. what() is one line naming the folder or file.
  class LoadError : public std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  static constexpr std::string_view kCommonFolder = "common";

  // REQUIRES: nothing; throws LoadError as above.
  static ContentStore Load(const std::filesystem::path& folder);

  // The theme of this folder name, or null.
  const ThemeContent* Theme(std::string_view name) const;
  std::vector<std::string> ThemeNames() const;

 private:
  static ThemeContent LoadTheme(const std::filesystem::path& folder,
                                const std::filesystem::path& commonPictures);

  std::map<std::string, ThemeContent, std::less<>> themes_;
};

}  // namespace devserver
