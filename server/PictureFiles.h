// PictureFiles: serves the pictures that content records name, under the address prefix
// "/uploads/images/common/". A picture path relative to that prefix ("sliders/yks_1.jpg") is
// looked up in the theme's images/ folder first and then in common/images/.
//
// Paths stay inside those folders: a path with a "." or ".." segment, an empty segment, a
// leading slash, a backslash or a NUL byte is refused, and so is a file that a symbolic link
// leads out of the folder; each refusal is a plain 404, like a missing file. Only pictures
// are served (.jpg, .jpeg, .png, .svg, .gif, .webp) with their content type.
//
// Stateless; any thread may call it.

#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "server/Reply.h"
#include "server/ThemeContent.h"

namespace devserver {

class PictureFiles {
 public:
  static constexpr std::string_view kPrefix = "/uploads/images/common/";

  // `relative`: the decoded request path after kPrefix.
  static Reply Answer(const ThemeContent& theme, std::string_view relative);

  static bool IsSafeRelativePath(std::string_view relative);
  // The content type of a picture file name, or none for other files.
  static std::optional<std::string_view> ContentTypeFor(const std::filesystem::path& name);

 private:
  static std::optional<std::filesystem::path> Find(const std::filesystem::path& folder,
                                                   std::string_view relative);
};

}  // namespace devserver
