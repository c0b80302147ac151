// Reading an SVG picture's natural size from its root element.
#include "engine/SvgSize.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
namespace {

// One text for Parse and the size it must give; an empty size means Parse has to refuse the text.
// The name is what a failure message shows.
struct Case {
  const char* name;
  const char* svg;
  std::optional<Vector2> size;
};

TEST(SvgSize, ReadsPixelSizesOfTheRootElementOnly) {
  // In the case with a comment, RootTag jumps past the comment's end and so reads 30 by 40, not 1
  // by 1. In the viewBox case the root tag ends before the rect, whose width is then out of
  // Attribute's reach. For "100%" the number parses, but the leftover "%" is not an accepted unit.
  const Case cases[] = {
      {"plain numbers", R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="48">)",
       Vector2{96, 48}},
      {"px unit, single quotes, spaces around =", "<svg width = '12px' height='7px'></svg>",
       Vector2{12, 7}},
      {"after a declaration and a comment",
       "<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\" height=\"1\"> -->\n"
       "<svg\n  width=\"30\"\n  height=\"40\">",
       Vector2{30, 40}},
      {"fractions round up, as the loader does", R"(<svg width="10.2" height="3.5">)",
       Vector2{11, 4}},
      {"stroke-width is not width", R"(<svg stroke-width="3" width="20" height="10">)",
       Vector2{20, 10}},
      {"an <svgx> element is not the root",
       R"(<svgx width="5" height="5"><svg width="8" height="9">)", Vector2{8, 9}},
      {"sizes on children do not count", R"(<svg viewBox="0 0 8 8"><rect width="8" height="8"/>)",
       std::nullopt},
      {"percentages are not pixels", R"(<svg width="100%" height="100%">)", std::nullopt},
      {"other units are not pixels", R"(<svg width="2cm" height="1cm">)", std::nullopt},
      {"no height", R"(<svg width="20">)", std::nullopt},
      {"zero", R"(<svg width="0" height="10">)", std::nullopt},
      {"not a number", R"(<svg width="wide" height="10">)", std::nullopt},
      {"unquoted", R"(<svg width=20 height=10>)", std::nullopt},
      {"tag never closes", R"(<svg width="20" height="10")", std::nullopt},
      {"not an SVG", "\x89PNG\r\n", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto size = SvgSize::Parse(c.svg);
    // Leaves the test on a mismatch, so inside the if below c.size is known to hold a value.
    ASSERT_EQ(size.has_value(), c.size.has_value());
    if (size) {
      EXPECT_EQ(size->x, c.size->x);
      EXPECT_EQ(size->y, c.size->y);
    }
  }
}

// Layout must not change for the pictures the app ships: the size read from the file is the size
// the SVG loader gives when it draws the picture at its natural size.
TEST(SvgSize, AgreesWithTheLoaderForEveryShippedPicture) {
  const std::filesystem::path folder = std::filesystem::path(PUSULAM_SOURCE_ASSETS) / "sprites";
  int checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".svg") continue;
    SCOPED_TRACE(entry.path().string());
    const auto size = SvgSize::Read(entry.path());
    // Read looks at the first 4096 bytes only, so a picture whose root tag closes later, or is
    // sized in other units, fails here.
    ASSERT_TRUE(size.has_value());
    SDL_Surface* drawn = IMG_Load(entry.path().c_str());
    ASSERT_NE(drawn, nullptr) << IMG_GetError();
    EXPECT_EQ(size->x, static_cast<float>(drawn->w));
    EXPECT_EQ(size->y, static_cast<float>(drawn->h));
    SDL_FreeSurface(drawn);
    ++checked;
  }
  // A folder without SVG files would otherwise pass with nothing compared.
  EXPECT_GT(checked, 0);
}

// The stream does not open, so Read returns before it parses anything.
TEST(SvgSize, AMissingFileHasNoSize) {
  EXPECT_FALSE(SvgSize::Read("/nonexistent/picture.svg").has_value());
}

}  // namespace
}  // namespace engine
