#include "engine/FontLibrary.h"

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr int kMeasureSize = 64;
constexpr const char* kRobotoFolder = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/";
constexpr const char* kNotoSans = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";

}  // namespace

FontLibrary::FontLibrary() : folder_(kRobotoFolder), fallback_(kNotoSans) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0)
    throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
  if (!std::filesystem::exists(folder_ + "Roboto-Regular.ttf") &&
      !std::filesystem::exists(fallback_))
    throw std::runtime_error("no font: neither Roboto nor Noto Sans is installed");
}

FontLibrary::~FontLibrary() {
  fonts_.Clear();
  TTF_Quit();
}

const std::string& FontLibrary::FileFor(std::string_view font, bool bold) const {
  // Asked for every new run of text: the disk is not asked again.
  const uint64_t key = std::hash<std::string_view>{}(font)*2 + (bold ? 1 : 0);
  if (auto it = files_.find(key); it != files_.end()) return it->second;
  std::string name = font.empty() ? "Roboto" : std::string(font);
  if (name == "Roboto") name = bold ? "Roboto-Bold" : "Roboto-Regular";
  std::string path = folder_ + name + ".ttf";
  if (!std::filesystem::exists(path)) path = fallback_;
  return files_.emplace(key, std::move(path)).first->second;
}

TTF_Font* FontLibrary::Font(std::string_view font, bool bold, int pixelSize) {
  pixelSize = std::max(1, pixelSize);
  // Every frame asks for the same few faces: a lookup by number, no strings.
  const uint64_t key = std::hash<std::string_view>{}(font)*31 +
                       (static_cast<uint64_t>(pixelSize) << 1) + (bold ? 1 : 0);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second;
  TTF_Font* face = fonts_.Open(FileFor(font, bold), pixelSize);
  faces_.emplace(key, face);
  return face;
}

float FontLibrary::Width(std::string_view text, float size, bool bold,
                         std::string_view font) const {
  if (text.empty()) return 0;
  // Metrics are part of the read-only interface; opening faces is a cache fill.
  TTF_Font* face = const_cast<FontLibrary*>(this)->Font(font, bold, kMeasureSize);
  scratch_.assign(text);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(face, scratch_.c_str(), &w, &h) != 0) return 0;
  return w * size / kMeasureSize;
}

float FontLibrary::LineHeight(float size, std::string_view font) const {
  TTF_Font* face = const_cast<FontLibrary*>(this)->Font(font, false, kMeasureSize);
  return TTF_FontLineSkip(face) * size / kMeasureSize;
}

}  // namespace engine
