#include "engine/FontSet.h"

#include <mutex>
#include <stdexcept>

#include "engine/Log.h"

namespace engine {
namespace {

// Guards FreeType's shared library object while a face opens or closes.
std::mutex& FaceLock() {
  static std::mutex lock;
  return lock;
}

TTF_Font* OpenLocked(const std::string& file, int pixelSize) {
  std::lock_guard lock(FaceLock());
  return TTF_OpenFont(file.c_str(), pixelSize);
}

}  // namespace

void FontSet::FontCloser::operator()(TTF_Font* font) const {
  std::lock_guard lock(FaceLock());
  TTF_CloseFont(font);
}

FontSet::FontSet(std::string fallback) : fallback_(std::move(fallback)) {}

void FontSet::Clear() {
  fonts_.clear();
}

TTF_Font* FontSet::Open(const std::string& file, int pixelSize) {
  std::string key = file + "@" + std::to_string(pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  TTF_Font* font = OpenLocked(file, pixelSize);
  if (font == nullptr && file != fallback_) {
    Log::Warning("font " + file + " did not open: " + TTF_GetError());
    font = OpenLocked(fallback_, pixelSize);
  }
  if (font == nullptr) throw std::runtime_error(std::string("no usable font: ") + TTF_GetError());
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
  TTF_SetFontKerning(font, 1);
  fonts_.emplace(std::move(key), std::unique_ptr<TTF_Font, FontCloser>(font));
  return font;
}

}  // namespace engine
