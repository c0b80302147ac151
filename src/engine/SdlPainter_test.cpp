// The SDL painter drawing pictures and text made on its workers, into an off-screen surface with
// SDL's software renderer, compared pixel for pixel with the same things drawn at once.
#include "engine/SdlPainter.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/FontLibrary.h"
#include "engine/SpriteLibrary.h"

namespace engine {
namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 120;
constexpr Color kBackground{0xF4, 0xF6, 0xF9, 0xFF};
const std::filesystem::path kSprites = std::filesystem::path(PUSULAM_SOURCE_ASSETS) / "sprites";

using Pixels = std::vector<uint32_t>;

// An off-screen surface and its software renderer.
class Offscreen {
 public:
  Offscreen()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer_(SDL_CreateSoftwareRenderer(surface_.get())) {
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
  }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  void Clear() const {
    SDL_SetRenderDrawColor(renderer(), kBackground.r, kBackground.g, kBackground.b, 255);
    SDL_RenderClear(renderer());
  }
  Pixels Read() const {
    Pixels pixels(static_cast<size_t>(kWidth) * kHeight);
    SDL_RenderReadPixels(renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), kWidth * 4);
    return pixels;
  }
  // `surface` drawn over `target` as the painter draws textures, tinted by `tint`; the caller
  // keeps the surface.
  void Copy(SDL_Surface* surface, const SDL_FRect& target, Color tint) const {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer(), surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyF(renderer(), texture, nullptr, &target);
    SDL_DestroyTexture(texture);
  }

 private:
  struct Deleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  };
  std::unique_ptr<SDL_Surface, Deleter> surface_;
  std::unique_ptr<SDL_Renderer, Deleter> renderer_;
};

// The painter on an off-screen surface, with the app's fonts and pictures, driven frame by frame
// as the SDL frame host drives it.
class OffscreenPainter {
  Offscreen screen_;  // first: the libraries below draw for its renderer

 public:
  explicit OffscreenPainter(SurfaceWorker::Mode mode = SurfaceWorker::Mode::Background)
      : sprites(screen_.renderer(), kSprites, mode),
        painter(screen_.renderer(), fonts, sprites, mode) {}

  // One frame: returns what it drew.
  Pixels Frame(const std::function<void(SdlPainter&)>& draw) {
    screen_.Clear();
    painter.BeginFrame();
    draw(painter);
    const Pixels drawn = screen_.Read();
    painter.EndFrame();
    return drawn;
  }
  // Frames until nothing drawn waits for a worker (a watchdog fails the wait rather than hang);
  // returns what the frame after that drew.
  Pixels Settled(const std::function<void(SdlPainter&)>& draw) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    Frame(draw);
    while (!painter.settled() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      Frame(draw);
    }
    EXPECT_TRUE(painter.settled()) << "the workers did not finish";
    return Frame(draw);
  }
  // What the screen looks like when nothing is drawn on it.
  Pixels Empty() const {
    Offscreen blank;
    blank.Clear();
    return blank.Read();
  }

  FontLibrary fonts;
  SpriteLibrary sprites;
  SdlPainter painter;
};

// The picture drawn at once, `copies` times over itself, as the painter drew it before drawings
// moved to a worker.
Pixels SpriteAtOnce(const std::string& sprite, const Rect& rect, Color tint, int copies = 1) {
  Offscreen reference;
  reference.Clear();
  const int w = static_cast<int>(std::lround(rect.width));
  const int h = static_cast<int>(std::lround(rect.height));
  const std::string file = (kSprites / (sprite + ".svg")).string();
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  SDL_Surface* drawn = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  EXPECT_NE(drawn, nullptr);
  if (drawn == nullptr) return reference.Read();
  for (int i = 0; i < copies; ++i)
    reference.Copy(drawn, {rect.x, rect.y, rect.width, rect.height}, tint);
  SDL_FreeSurface(drawn);
  return reference.Read();
}

// The text rendered at once with the main thread's fonts.
Pixels TextAtOnce(FontLibrary& fonts, const std::string& text, Vector2 at, int size, bool bold,
                  const std::string& font, Color color) {
  Offscreen reference;
  reference.Clear();
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(fonts.Font(font, bold, size), text.c_str(),
                                                 SDL_Color{255, 255, 255, 255});
  EXPECT_NE(rendered, nullptr);
  if (rendered != nullptr) {
    const SDL_FRect target{std::round(at.x), std::round(at.y), float(rendered->w),
                           float(rendered->h)};
    reference.Copy(rendered, target, color);
    SDL_FreeSurface(rendered);
  }
  return reference.Read();
}

struct SpriteCase {
  const char* sprite;
  Rect rect;
  Color tint;
};

TEST(SdlPainter, APictureIsDrawnOnceAndEndsUpAsIfDrawnAtOnce) {
  OffscreenPainter d;
  const SpriteCase cases[] = {
      {"icons/back", {10, 12, 48, 48}, {255, 255, 255, 255}},
      {"yks/logo", {100.4f, 20.6f, 85, 85}, {255, 255, 255, 160}},
      {"circle", {3, 40, 120, 60}, {0x1E, 0x63, 0xB5, 255}},  // stretched, tinted
  };
  for (const SpriteCase& c : cases) {
    SCOPED_TRACE(c.sprite);
    const uint64_t before = d.sprites.rasterizations();
    // Two images of the picture at one size in a frame, and again in the frames after.
    const auto draw = [&](SdlPainter& p) {
      p.DrawSprite(c.sprite, c.rect, c.tint, 0);
      p.DrawSprite(c.sprite, c.rect, c.tint, 0);
    };
    // The first frame has no size of it ready: it draws nothing there.
    EXPECT_EQ(d.Frame(draw), d.Empty());
    EXPECT_EQ(d.Settled(draw), SpriteAtOnce(c.sprite, c.rect, c.tint, 2));
    EXPECT_EQ(d.sprites.rasterizations() - before, 1u);
  }
}

TEST(SdlPainter, ANewSizeOfAPictureShowsAReadySizeUntilItIsDrawn) {
  OffscreenPainter d;
  const char* sprite = "icons/settings";
  const auto small = [&](SdlPainter& p) {
    p.DrawSprite(sprite, {0, 0, 40, 40}, {255, 255, 255, 255}, 0);
  };
  d.Settled(small);
  SDL_Texture* ready = d.sprites.Texture(sprite, 40, 40);
  ASSERT_NE(ready, nullptr);
  // A window grown to twice the size: until the sharp drawing comes, the ready one stretched.
  EXPECT_EQ(d.sprites.Texture(sprite, 80, 80), ready);
  EXPECT_EQ(d.sprites.rasterizations(), 2u);
  const Rect large{0, 0, 80, 80};
  const auto draw = [&](SdlPainter& p) { p.DrawSprite(sprite, large, {255, 255, 255, 255}, 0); };
  d.Settled(draw);
  EXPECT_NE(d.sprites.Texture(sprite, 80, 80), ready);
  EXPECT_EQ(d.Frame(draw), SpriteAtOnce(sprite, large, {255, 255, 255, 255}));
  EXPECT_EQ(d.sprites.rasterizations(), 2u);
}

TEST(SdlPainter, AnUnknownPictureDrawsNothingAndAsksNoWorker) {
  OffscreenPainter d;
  const auto draw = [](SdlPainter& p) {
    p.DrawSprite("icons/no_such_picture", {0, 0, 40, 40}, {255, 255, 255, 255}, 0);
    p.DrawSprite("../outside", {0, 0, 40, 40}, {255, 255, 255, 255}, 0);
  };
  EXPECT_EQ(d.Frame(draw), d.Empty());
  EXPECT_EQ(d.sprites.rasterizations(), 0u);
  EXPECT_TRUE(d.painter.settled());
}

struct TextCase {
  const char* text;
  Vector2 at;
  int size;
  bool bold;
  const char* font;
  Color color;
};

TEST(SdlPainter, TextAdvancesAtOnceAndEndsUpAsIfRenderedAtOnce) {
  OffscreenPainter d;
  const TextCase cases[] = {
      {"Bugün ne çalışmak istersin?", {4, 10}, 24, false, "", {0x1F, 0x29, 0x33, 255}},
      {"Diğer Uygulamalar", {20.4f, 50.6f}, 20, true, "", {0xFF, 0xFF, 0xFF, 200}},
      {"Ayarlar", {0, 80}, 31, false, "Roboto-Medium", {0xC0, 0x39, 0x2B, 255}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    float advance = -1;
    const auto draw = [&](SdlPainter& p) {
      advance = p.DrawText(c.text, c.at, static_cast<float>(c.size), c.bold, c.font, c.color);
    };
    // Not rendered yet: nothing drawn, but the next run already knows where to start.
    EXPECT_EQ(d.Frame(draw), d.Empty());
    const float measured = d.fonts.Width(c.text, static_cast<float>(c.size), c.bold, c.font);
    EXPECT_FLOAT_EQ(advance, measured);
    EXPECT_EQ(d.Settled(draw), TextAtOnce(d.fonts, c.text, c.at, c.size, c.bold, c.font, c.color));
    EXPECT_FLOAT_EQ(advance, measured);
  }
  EXPECT_EQ(d.painter.cachedTexts(), std::size(cases));
}

TEST(SdlPainter, TextAtANewSizeShowsAReadySizeUntilItIsRendered) {
  OffscreenPainter d;
  const char* text = "Testler";
  const Color color{0x1F, 0x29, 0x33, 255};
  d.Settled([&](SdlPainter& p) { p.DrawText(text, {0, 0}, 20, false, "", color); });
  const auto large = [&](SdlPainter& p) { p.DrawText(text, {0, 0}, 40, false, "", color); };
  const Pixels stretched = d.Frame(large);
  EXPECT_NE(stretched, d.Empty());
  const Pixels sharp = TextAtOnce(d.fonts, text, {0, 0}, 40, false, "", color);
  EXPECT_NE(stretched, sharp);
  EXPECT_EQ(d.Settled(large), sharp);
}

// Headless runs, whose frames follow each other at once, have every frame drawn in full.
TEST(SdlPainter, InlineWorkDrawsEverythingInTheFrameThatAsks) {
  OffscreenPainter d(SurfaceWorker::Mode::Inline);
  const Rect rect{10, 12, 48, 48};
  const Color white{255, 255, 255, 255};
  EXPECT_EQ(d.Frame([&](SdlPainter& p) { p.DrawSprite("icons/back", rect, white, 0); }),
            SpriteAtOnce("icons/back", rect, white));
  const Color ink{0x1F, 0x29, 0x33, 255};
  EXPECT_EQ(d.Frame([&](SdlPainter& p) {
    p.DrawText("Bildirimler", {3, 70}, 22, true, "", ink);
  }),
            TextAtOnce(d.fonts, "Bildirimler", {3, 70}, 22, true, "", ink));
  EXPECT_TRUE(d.painter.settled());
  EXPECT_EQ(d.sprites.rasterizations(), 1u);
}

}  // namespace
}  // namespace engine
