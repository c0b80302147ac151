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
// Main thread only; a worker that draws text opens its own FontSet of the
// files FileFor names. Failure: the constructor throws std::runtime_error when
// no face at all can be opened.

#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/FontSet.h"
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

  // The font file that `font` and `bold` name (the fallback when it is
  // missing); looked for on disk once per name and weight.
  const std::string& FileFor(std::string_view font, bool bold) const;
  // The file used when a face does not open.
  const std::string& fallbackFile() const { return fallback_; }

 private:
  std::string folder_;
  std::string fallback_;
  FontSet fonts_{fallback_};
  std::unordered_map<uint64_t, TTF_Font*> faces_;            // by name, weight and size; not owning
  mutable std::unordered_map<uint64_t, std::string> files_;  // by name and weight
  mutable std::string scratch_;                              // reused for NUL-terminated copies
};

}  // namespace engine
