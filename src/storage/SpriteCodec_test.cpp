// Pictures through SDL_image: PNG keeps every pixel and its alpha, JPEG
// decodes to its size, and bytes that are no picture give none.

#include "storage/SpriteCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace storage {
namespace {

// 3 × 2 pixels, each different, with partly transparent ones.
Sprite Sample() {
  // The third pixel is blue with alpha 0: its colour survives only if nothing clears or
  // premultiplies transparent pixels.
  Sprite sprite;
  sprite.width = 3;
  sprite.height = 2;
  sprite.rgba = {255, 0,  0,  255, 0,  255, 0,  128, 0,  0,   255, 0,
                 10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 255};
  return sprite;
}

// EncodePng writes only PNG, so the JPEG is made with SDL_image through a temporary file, read
// back whole and then removed.
std::vector<uint8_t> JpegOf(const Sprite& sprite) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(sprite.rgba.data()), sprite.width, sprite.height, 32, sprite.width * 4,
      SDL_PIXELFORMAT_RGBA32);
  const std::string file = ::testing::TempDir() + "pusulam-sprite.jpg";
  EXPECT_EQ(IMG_SaveJPG(surface, file.c_str(), 90), 0) << IMG_GetError();
  // Frees the surface only; the pixels stay with the sprite, which has to outlive it.
  SDL_FreeSurface(surface);
  SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
  std::vector<uint8_t> bytes(static_cast<size_t>(SDL_RWsize(in)));
  SDL_RWread(in, bytes.data(), 1, bytes.size());
  // The file is closed before it is removed, as Windows does not delete a file that is open this
  // way.
  SDL_RWclose(in);
  std::remove(file.c_str());
  return bytes;
}

TEST(SpriteCodec, PngKeepsEveryPixel) {
  const Sprite sample = Sample();
  const std::vector<uint8_t> png = SpriteCodec::EncodePng(sample);
  ASSERT_GE(png.size(), 8u);
  // The eight-byte PNG signature carries the letters "PNG" at offsets 1 to 3.
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  const auto decoded = SpriteCodec::Decode(png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 3);
  EXPECT_EQ(decoded->height, 2);
  EXPECT_EQ(decoded->rgba, sample.rgba);
}

// JPEG is lossy and has no alpha, so the pixel values are not compared, only the size: 3 * 2 * 4 =
// 24 bytes.
TEST(SpriteCodec, JpegDecodesToItsSize) {
  Sprite sample = Sample();
  const auto decoded = SpriteCodec::Decode(JpegOf(sample));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 3);
  EXPECT_EQ(decoded->height, 2);
  EXPECT_EQ(decoded->rgba.size(), 24u);
}

// The empty input is turned away before SDL sees it; the other two fail while loading.
TEST(SpriteCodec, BytesThatAreNoPictureGiveNone) {
  std::vector<uint8_t> png = SpriteCodec::EncodePng(Sample());
  const std::string text = "<html>404</html>";
  const std::vector<std::vector<uint8_t>> cases = {
      {},
      {text.begin(), text.end()},
      {png.begin(), png.begin() + static_cast<long>(png.size() / 2)},  // cut off
  };
  for (const auto& bytes : cases) {
    EXPECT_FALSE(SpriteCodec::Decode(bytes)) << bytes.size() << " bytes";
  }
}

TEST(SpriteCodec, PixelsThatDoNotMatchTheSizeCannotBeEncoded) {
  Sprite shortRows = Sample();
  // Leaves 23 bytes where 3 x 2 pixels need 24.
  shortRows.rgba.pop_back();
  // A default sprite has 0 bytes for 0 x 0 pixels, so its sizes agree and only the check for
  // positive dimensions rejects it.
  Sprite empty;
  EXPECT_THROW(SpriteCodec::EncodePng(shortRows), std::runtime_error);
  EXPECT_THROW(SpriteCodec::EncodePng(empty), std::runtime_error);
}

}  // namespace
}  // namespace storage
