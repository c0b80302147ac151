#pragma once
// FontSet: TrueType fonts opened through SDL_ttf, by file and pixel size, each
// opened once on first use and closed with the set. An SDL_ttf font may be
// used by one thread only, so each thread that measures or draws text keeps
// its own set. FreeType shares one library object between all fonts and asks
// that faces be opened and closed one at a time across threads; every set
// does both under one lock.
//
// Owned by whoever runs the thread that uses it; only that thread may call
// Open (the set may be destroyed on another thread once the using thread is
// done with it). SDL_ttf must stay initialised while a set holds fonts.
// Failure: Open throws std::runtime_error when neither the file nor the
// fallback file opens.

#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class FontSet {
 public:
  explicit FontSet(std::string fallback);
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // The font of `file` at `pixelSize`, or of the fallback file when `file`
  // does not open (said in the log); hinted lightly, with kerning. Never none.
  TTF_Font* Open(const std::string& file, int pixelSize);
  // Closes every font (SDL_ttf must still be initialised).
  void Clear();

 private:
  struct FontCloser {
    void operator()(TTF_Font* font) const;
  };

  std::string fallback_;
  std::unordered_map<std::string, std::unique_ptr<TTF_Font, FontCloser>> fonts_;  // by file@size
};

}  // namespace engine
