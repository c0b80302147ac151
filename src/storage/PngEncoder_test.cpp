// PNG bytes of a picture: every pixel and its alpha come back through the
// engine's decoder.

#include "storage/PngEncoder.h"

#include <gtest/gtest.h>

#include <string>

namespace storage {
namespace {

TEST(PngEncoder, EveryPixelComesBackThroughTheDecoder) {
  // 3 × 2 pixels, each different, with partly and fully transparent ones.
  const std::vector<uint8_t> rgba = {255, 0,  0,  255, 0,  255, 0,  128, 0,  0,   255, 0,
                                     10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 255};
  const engine::Picture picture(3, 2, rgba);
  const std::vector<uint8_t> png = PngEncoder::Encode(picture);
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  const auto decoded = engine::Picture::Decode(png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width(), 3);
  EXPECT_EQ(decoded->height(), 2);
  EXPECT_EQ(decoded->rgba(), rgba);
}

}  // namespace
}  // namespace storage
