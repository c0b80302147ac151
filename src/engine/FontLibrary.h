#pragma once
// FontLibrary: the app's TrueType fonts through SDL_ttf, opened on demand per
// face and pixel size, and their metrics for layout. A font name is a file
// name without extension from the font folder ("Roboto-Medium"); empty means
// Roboto Regular, and bold picks the family's bold face. Missing faces fall
// back to Noto Sans, then to any face that opened. Measurements are taken at
// a fixed size and scaled (the faces are unhinted), so layout does not depend
// on the window's scale.
//
// Owned by the SDL frame host; it initialises SDL_ttf for its lifetime.
// Main thread only. Failure: the constructor throws std::runtime_error when
// no face at all can be opened.

#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/TextMetrics.h"

namespace engine {

class FontLibrary final : public TextMetrics {
 public:
  FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
  ~FontLibrary() override;

  // The face for `font` and `bold` at `pixelSize`; never none.
  TTF_Font* Font(std::string_view font, bool bold, int pixelSize);

  float Width(std::string_view text, float size, bool bold, std::string_view font) const override;
  float LineHeight(float size, std::string_view font) const override;

 private:
  struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
  };

  std::string FileFor(std::string_view font, bool bold) const;
  TTF_Font* Open(const std::string& file, int pixelSize);

  std::string folder_;
  std::string fallback_;
  std::unordered_map<std::string, std::unique_ptr<TTF_Font, FontCloser>> fonts_;  // by file@size
  std::unordered_map<uint64_t, TTF_Font*> faces_;  // by name, weight and size; not owning
  mutable std::string scratch_;                    // reused for NUL-terminated copies
};

}  // namespace engine
