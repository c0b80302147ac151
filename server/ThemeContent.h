// ThemeContent: what one theme folder of the content folder holds once loaded: the body of
// each endpoint file present, and the picture folders searched in order (the theme's own
// images/, then the shared common/images/). Built by ContentStore and constant afterwards,
// so any thread may read it.

#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "server/Json.h"

namespace devserver {

struct ThemeContent {
  std::string name;  // the folder name, also the first label of the theme's host
  std::map<std::string, Json, std::less<>> bodies;  // by endpoint file name
  std::vector<std::filesystem::path> pictureFolders;

  // The loaded body of an endpoint file, or null when the folder has no such file.
  const Json* Body(std::string_view file) const;
};

}  // namespace devserver
