/*
 * Answers a picture request by checking the relative path as text, then searching the theme's
 * folders in order and reading the first match into the reply. Two checks keep the path inside a
 * folder: IsSafeRelativePath before the disk is touched, and Find after symbolic links are
 * resolved.
 */
#include "server/PictureFiles.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>

namespace devserver {
namespace fs = std::filesystem;

Reply PictureFiles::Answer(const ThemeContent& theme, std::string_view relative) {
  const std::optional<std::string_view> type = ContentTypeFor(fs::path(relative));
  if (!IsSafeRelativePath(relative) || !type) return Reply::Error(404, "no such picture");
  for (const fs::path& folder : theme.pictureFolders) {
    std::optional<fs::path> file = Find(folder, relative);
    // A missing picture falls through to the next folder, while a found one that cannot be opened
    // ends the search with 500.
    if (!file) continue;
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Inserting an empty file sets failbit on bytes, not on in, so an empty picture is answered
    // with an empty body.
    if (!in) return Reply::Error(500, "the picture cannot be read");
    Reply reply;
    reply.contentType = std::string(*type);
    reply.body = bytes.str();
    return reply;
  }
  return Reply::Error(404, "no such picture");
}

bool PictureFiles::IsSafeRelativePath(std::string_view relative) {
  if (relative.empty() || relative.front() == '/') return false;
  if (relative.find('\\') != std::string_view::npos) return false;
  if (relative.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // The <= lets the loop run once more after a trailing slash: for "a/" start reaches 2, the size,
  // and the empty segment is refused. For "a/b" start ends at 4.
  while (start <= relative.size()) {
    size_t end = std::min(relative.find('/', start), relative.size());
    std::string_view segment = relative.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string_view> PictureFiles::ContentTypeFor(const fs::path& name) {
  std::string extension = name.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
  if (extension == ".png") return "image/png";
  if (extension == ".svg") return "image/svg+xml";
  if (extension == ".gif") return "image/gif";
  if (extension == ".webp") return "image/webp";
  return std::nullopt;
}

std::optional<fs::path> PictureFiles::Find(const fs::path& folder, std::string_view relative) {
  std::error_code error;
  const fs::path root = fs::canonical(folder, error);
  if (error) return std::nullopt;
  const fs::path file = fs::canonical(root / fs::path(relative), error);
  if (error || !fs::is_regular_file(file, error)) return std::nullopt;
  // A symbolic link inside the folder must not lead out of it.
  auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  // Whole path components are compared, so a root of /a/images does not accept /a/images2/x.png.
  if (rootEnd != root.end()) return std::nullopt;
  return file;
}

}  // namespace devserver
