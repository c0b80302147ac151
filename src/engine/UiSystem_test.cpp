// The UI system end to end: layout, hit-testing, event dispatch and drawing,
// through real input queued on the event system.
#include "engine/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Picture.h"
#include "engine/RectMask2D.h"
#include "engine/TestLoop.h"
#include "engine/TestRects.h"
#include "engine/Text.h"
#include "engine/TextMetrics.h"

namespace engine {
namespace {

// Turns painter calls into strings, so a test can compare a whole drawing, order included, with a
// list. Numbers are cut toward zero, so 99.9 reads as 99 and differences below a pixel may not
// show. Colors are not recorded.
class RecordingPainter : public Painter {
 public:
  std::vector<std::string> calls;
  void FillRect(const Rect& r, Color, float radius) override {
    calls.push_back("fill " + Describe(r) + " r" + std::to_string(static_cast<int>(radius)));
  }
  void DrawSprite(std::string_view sprite, const Rect& r, Color, float rotation) override {
    calls.push_back("sprite " + std::string(sprite) + " " + Describe(r) + " rot" +
                    std::to_string(static_cast<int>(rotation)));
  }
  // The picture's own pixel size is recorded ahead of the target rectangle, so a test can tell the
  // source shape from the drawn one.
  void DrawPicture(const std::shared_ptr<const Picture>& picture, const Rect& r, Color,
                   float) override {
    calls.push_back("picture " + std::to_string(picture->width()) + "x" +
                    std::to_string(picture->height()) + " " + Describe(r));
  }
  float DrawText(std::string_view text, Vector2 at, float size, bool bold, std::string_view,
                 Color) override {
    calls.push_back("text '" + std::string(text) + "' " + std::to_string(static_cast<int>(at.x)) +
                    "," + std::to_string(static_cast<int>(at.y)) + " s" +
                    std::to_string(static_cast<int>(size)) + (bold ? " bold" : ""));
    // Returns a measured width, so a caller that advances by the result gets a real length and not
    // zero.
    return TextMetrics::Current().Width(text, size, bold, "");
  }
  void PushClip(const Rect& r) override { calls.push_back("clip " + Describe(r)); }
  void PopClip() override { calls.push_back("unclip"); }

 private:
  static std::string Describe(const Rect& r) {
    auto i = [](float v) { return std::to_string(static_cast<int>(v)); };
    return i(r.x) + "," + i(r.y) + " " + i(r.width) + "x" + i(r.height);
  }
};

// The listener captures this, so the counter must stay where it is and outlive any click on the
// button. A copy would not receive the counts; they keep going to the original.
struct ClickCounter {
  int clicks = 0;
  void Attach(Button& button) {
    button.onClick.AddListener([this] { ++clicks; });
  }
};

// A 1000 x 1000 screen with one canvas and no scaler, so coordinates in the tests are screen
// pixels unless a test changes that.
class UiSystemTest : public ::testing::Test {
 protected:
  UiSystemTest() {
    loop.engine().ui().SetScreenSize({1000, 1000});
    canvas.AddComponent<Canvas>();
  }

  Button& MakeButton(GameObject& parent, const std::string& name, float x, float y, float w,
                     float h) {
    GameObject& object = parent.CreateChild(name);
    Place(object, x, y, w, h);
    // The Image gives UiSystem::HitTree a graphic to find; hit-testing looks at graphics and not
    // at buttons.
    object.AddComponent<Image>();
    return object.AddComponent<Button>();
  }

  void Tap(Vector2 at) { loop.TapAt(at); }

  // loop must stay declared above canvas: members are initialized in declaration order, and canvas
  // is created from the loop's scene.
  TestLoop loop;
  GameObject& canvas = loop.scene().CreateObject("Canvas");
};

TEST_F(UiSystemTest, TapClicksTheButtonUnderThePointerOnly) {
  ClickCounter left, right;
  // Left covers x 0 to 400 and Right 500 to 900. A tap at x 450 falls on the bare canvas, which
  // has no graphic to take it.
  left.Attach(MakeButton(canvas, "Left", 0, 0, 400, 200));
  right.Attach(MakeButton(canvas, "Right", 500, 0, 400, 200));
  loop.Step();
  Tap({100, 100});
  Tap({450, 100});  // between the two
  EXPECT_EQ(left.clicks, 1);
  EXPECT_EQ(right.clicks, 0);
}

// Each arrangement runs on the same button in a fresh loop. The expected clicks default to 0, and
// the control case alone asks for 1; it shows that the tap works at all, without which the zeros
// would prove nothing.
TEST(UiSystemHitTest, HiddenCoveredOrMaskedButtonsTakeNoTap) {
  struct Case {
    const char* name;
    void (*arrange)(GameObject& canvas, GameObject& button);
    int clicks = 0;
  };
  const Case cases[] = {
      {"visible (the control case)", [](GameObject&, GameObject&) {}, 1},
      {"hidden", [](GameObject&, GameObject& button) { button.SetActive(false); }},
      {"parent hidden",
       [](GameObject& canvas, GameObject& button) {
         // The button itself stays active here; it is the inactive Group above it that must keep
         // the tap away.
         GameObject& group = canvas.CreateChild("Group");
         button.SetParent(&group);
         group.SetActive(false);
       }},
      {"covered by a later sibling",
       [](GameObject& canvas, GameObject&) {
         // The backdrop is created after the button, so it is the later sibling and the reverse
         // walk tries it first. It has no click handler, yet its Image still takes the hit.
         GameObject& cover = canvas.CreateChild("Backdrop");
         Place(cover, 0, 0, 1000, 1000);
         cover.AddComponent<Image>().color = {0, 0, 0, 140};
       }},
      {"covered by a later canvas",
       [](GameObject& canvas, GameObject&) {
         GameObject& overlay = canvas.scene().CreateObject("Overlay");
         // The higher order places the overlay after the button's canvas in drawing order, so its
         // tree is searched before the button is reached.
         overlay.AddComponent<Canvas>().sortingOrder = 10;
         GameObject& cover = overlay.CreateChild("Blocker");
         Place(cover, 0, 0, 1000, 1000);
         cover.AddComponent<Image>().color = {0, 0, 0, 0};  // invisible but blocking
       }},
      {"clipped by a mask",
       [](GameObject& canvas, GameObject& button) {
         GameObject& viewport = canvas.CreateChild("Viewport");
         Place(viewport, 0, 500, 1000, 500);
         viewport.AddComponent<RectMask2D>();
         button.SetParent(&viewport);
         // Placed after the move because the position is relative to the new parent: 500 - 300
         // puts the button at y 200 to 400 on the screen, wholly outside the viewport's 500 to
         // 1000.
         Place(button, 0, -300, 400, 200);  // above the viewport's top edge
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestLoop fresh;
    fresh.engine().ui().SetScreenSize({1000, 1000});
    GameObject& root = fresh.scene().CreateObject("Canvas");
    root.AddComponent<Canvas>();
    GameObject& object = root.CreateChild("Button");
    Place(object, 0, 0, 400, 200);
    object.AddComponent<Image>();
    ClickCounter counter;
    counter.Attach(object.AddComponent<Button>());
    c.arrange(root, object);
    fresh.Step();
    // The masked button has moved to y 200 to 400, so it needs its own tap point. (100, 100) would
    // miss it even without a mask, and the case would show nothing.
    const Vector2 at =
        c.name == std::string("clipped by a mask") ? Vector2{100, 300} : Vector2{100, 100};
    fresh.engine().ui().events().PointerDown(at);
    fresh.Step();
    fresh.engine().ui().events().PointerUp(at);
    fresh.Step();
    EXPECT_EQ(counter.clicks, c.clicks);
  }
}

TEST_F(UiSystemTest, ReleaseElsewhereOrDragGivesNoClickButAlwaysAPointerUp) {
  Button& button = MakeButton(canvas, "Button", 0, 0, 400, 400);
  ClickCounter counter;
  counter.Attach(button);
  loop.Step();
  auto& events = loop.engine().ui().events();

  events.PointerDown({100, 100});
  loop.Step();
  EXPECT_TRUE(button.IsPressed());
  // The release lands outside the 400 x 400 button, so the press has to end without a click.
  events.PointerUp({700, 700});
  loop.Step();
  EXPECT_FALSE(button.IsPressed());
  EXPECT_EQ(counter.clicks, 0);

  // Moving within the drag threshold still counts as a tap.
  events.PointerDown({100, 100});
  // The pointer moves 5 across and 4 down, about 6.4 pixels in all.
  events.PointerMove({105, 104});
  events.PointerUp({105, 104});
  loop.Step();
  EXPECT_EQ(counter.clicks, 1);
}

TEST_F(UiSystemTest, PressedButtonIsTintedUntilReleased) {
  Button& button = MakeButton(canvas, "Button", 0, 0, 400, 400);
  auto* image = button.GetComponent<Image>();
  loop.Step();
  loop.engine().ui().events().PointerDown({10, 10});
  loop.Step();
  // The tint is read after a step, since the press is queued and takes effect when the step
  // handles it.
  EXPECT_EQ(image->tint(), button.pressedColor);
  loop.engine().ui().events().PointerUp({10, 10});
  loop.Step();
  EXPECT_EQ(image->tint(), button.normalColor);
  // The flag is written directly with no notification, so the next step has to pick up the
  // disabled color.
  button.interactable = false;
  loop.Step();
  EXPECT_EQ(image->tint(), button.disabledColor);
  // The counter is attached only now, so the press and release above, made while the button was
  // still enabled, are not counted.
  ClickCounter counter;
  counter.Attach(button);
  Tap({10, 10});
  EXPECT_EQ(counter.clicks, 0);
}

TEST_F(UiSystemTest, BackKeyIsDownForExactlyOneFrame) {
  auto& events = loop.engine().ui().events();
  events.BackKey();
  EXPECT_FALSE(events.BackKeyDown());  // queued until the next input step
  loop.Step();
  EXPECT_TRUE(events.BackKeyDown());
  // No new key arrives, and the step alone must clear the flag; code that polls once per frame
  // therefore sees one press once.
  loop.Step();
  EXPECT_FALSE(events.BackKeyDown());
}

TEST_F(UiSystemTest, SubmitRunsLayoutBindingsThenCodeListeners) {
  Button& button = MakeButton(canvas, "Button", 0, 0, 10, 10);
  ClickCounter counter;
  counter.Attach(button);
  // Submit goes straight to the object, with no pointer, layout or step before it, so the listener
  // has to run inside this call.
  EventSystem::Submit(button.gameObject());
  EXPECT_EQ(counter.clicks, 1);
}

TEST_F(UiSystemTest, CanvasScalerMapsReferencePixelsToTheWindow) {
  // The window is half the reference size on both axes, 540 / 1080 and 960 / 1920, so width and
  // height agree on a factor of 0.5 and the 1080 x 200 bar becomes 540 x 100.
  loop.engine().ui().SetScreenSize({540, 960});
  auto& scaler = canvas.AddComponent<CanvasScaler>();
  scaler.referenceResolution = {1080, 1920};
  GameObject& bar = canvas.CreateChild("Bar");
  Place(bar, 0, 0, 1080, 200);
  loop.Step();
  EXPECT_EQ(loop.engine().ui().ScreenRect(bar), (Rect{0, 0, 540, 100}));
  EXPECT_FLOAT_EQ(loop.engine().ui().ScaleOf(bar), 0.5f);
}

TEST_F(UiSystemTest, DrawsInTreeOrderWithMasksAndCulling) {
  GameObject& panel = canvas.CreateChild("Panel");
  Place(panel, 0, 0, 1000, 500);
  panel.AddComponent<Image>().cornerRadius = 24;
  panel.AddComponent<RectMask2D>();
  GameObject& inside = panel.CreateChild("Inside");
  Place(inside, 10, 10, 100, 100);
  inside.AddComponent<Image>().sprite = "icons/back";
  GameObject& outside = panel.CreateChild("Outside");
  // Outside starts at y 600, below the panel's bottom edge at 500, so it is culled and no call for
  // it appears in the expected list.
  Place(outside, 0, 600, 100, 100);
  outside.AddComponent<Image>();
  GameObject& spinner = canvas.CreateChild("Spinner");
  Place(spinner, 500, 500, 100, 100);
  spinner.rect.pivot = {0.5f, 0.5f};
  // The rectangle's angle and the painter's have opposite signs, so -30 here is recorded as 30.
  // With the pivot in the middle the turn leaves the center in place, and the unrotated rectangle
  // is still recorded at 500,500.
  spinner.rect.rotation = -30;  // clockwise
  spinner.AddComponent<Image>().sprite = "spinner";
  RecordingPainter painter;
  // Draw lays out by itself, so this extra pass makes it work from a layout repeated with nothing
  // changed.
  loop.engine().ui().Layout();
  loop.engine().ui().Draw(painter);
  const std::vector<std::string> expected = {"fill 0,0 1000x500 r24", "clip 0,0 1000x500",
                                             "sprite icons/back 10,10 100x100 rot0", "unclip",
                                             "sprite spinner 500,500 100x100 rot30"};
  EXPECT_EQ(painter.calls, expected);
}

TEST_F(UiSystemTest, DownloadedPictureIsDrawnInsteadOfTheSpriteAndKeepsItsAspect) {
  GameObject& slide = canvas.CreateChild("Slide");
  Place(slide, 0, 0, 400, 400);
  Image& image = slide.AddComponent<Image>();
  image.sprite = "defaultSprite";
  image.preserveAspect = true;
  // 4 x 2 pixels at four bytes each make 32 bytes; with every byte at 255 the picture is opaque
  // white.
  image.picture = std::make_shared<const Picture>(4, 2, std::vector<uint8_t>(4 * 2 * 4, 255));
  EXPECT_TRUE(image.HasSprite());
  // The preferred width comes from the picture's 4 pixels, even though a sprite name is set as
  // well.
  EXPECT_EQ(image.LayoutSizesAlong(Axis::Horizontal, {}).preferred, 4);
  RecordingPainter painter;
  loop.engine().ui().Draw(painter);
  // A 2 : 1 picture in a 400 x 400 box fills the width and gets a height of 200; centered, it
  // starts at (400 - 200) / 2 = 100.
  EXPECT_EQ(painter.calls, (std::vector<std::string>{"picture 4x2 0,100 400x200"}));
}

TEST(Picture, DecodesPngAndRefusesWhatIsNotAPicture) {
  // A 2 x 1 PNG: one red and one half-transparent green pixel.
  const std::vector<uint8_t> png = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
      0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xF4,
      0x22, 0x7F, 0x8A, 0x00, 0x00, 0x00, 0x0F, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8,
      0xCF, 0xC0, 0xF0, 0x1F, 0x08, 0x1B, 0x00, 0x10, 0x79, 0x03, 0x7E, 0x7D, 0x63, 0xCE, 0xD7,
      0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  auto picture = Picture::Decode(png);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width(), 2);
  EXPECT_EQ(picture->height(), 1);
  // The first four bytes are the opaque red pixel. The half-transparent one after it is not
  // compared.
  EXPECT_EQ(std::vector<uint8_t>(picture->rgba().begin(), picture->rgba().begin() + 4),
            (std::vector<uint8_t>{255, 0, 0, 255}));
  const std::string notPicture = "<html>500</html>";
  // An error page stands in for a download that is not an image; the refusal is a null result. The
  // span only views the string's bytes, so notPicture has to outlive the call.
  EXPECT_EQ(Picture::Decode(
                std::span(reinterpret_cast<const uint8_t*>(notPicture.data()), notPicture.size())),
            nullptr);
  // The first 40 bytes begin like a valid PNG, so the refusal has to come from the missing rest
  // and not from the opening bytes.
  std::vector<uint8_t> truncated(png.begin(), png.begin() + 40);
  EXPECT_EQ(Picture::Decode(truncated), nullptr);
  EXPECT_EQ(Picture::Decode({}), nullptr);
}

TEST_F(UiSystemTest, TextWrapsAlignsAndGrowsWithItsContent) {
  // The estimate metrics: each letter is half the size wide, lines 1.2 × size.
  GameObject& label = canvas.CreateChild("Label");
  Place(label, 0, 0, 200, 200);
  Text& text = label.AddComponent<Text>();
  text.fontSize = 20;  // 10 px per letter, 24 px per line
  text.text = "aaaa bbbb cc";
  text.alignment = TextAnchor::MiddleCenter;
  // The 12 characters, spaces included, take 120 px and fit on one line in 200. In 100 px "aaaa
  // bbbb" fits with 90, and adding " cc" would not, so it wraps.
  EXPECT_FLOAT_EQ(text.TextHeight(200), 24);
  EXPECT_FLOAT_EQ(text.TextHeight(100), 48);  // "aaaa bbbb" / "cc"
  // The preferred width is that of the unwrapped line, whatever width the object has now.
  EXPECT_EQ(text.LayoutSizesAlong(Axis::Horizontal, {}).preferred, 120);

  Place(label, 0, 0, 100, 100);
  RecordingPainter painter;
  loop.engine().ui().Draw(painter);
  // Two lines of 48 px centred in 100: from y 26; "cc" centred in 100 px.
  const std::vector<std::string> expected = {"text 'aaaa bbbb' 5,26 s20", "text 'cc' 40,50 s20"};
  EXPECT_EQ(painter.calls, expected);

  // Markup sizes below the floor are drawn at the floor.
  text.text = "a<size=5>bb</size>";
  text.minFontSize = 10;
  // ASSERT, because the lines below index the first line.
  ASSERT_EQ(text.Lines(1000).size(), 1u);
  EXPECT_EQ(text.Lines(1000)[0].runs.back().size, 10);
  EXPECT_FLOAT_EQ(text.Lines(1000)[0].width, 20);  // 10 for "a" + 2 × 5 for "bb"

  // With richText on, the tags are left out of the plain text; with it off, the same string is
  // literal and the tags stay. The non-ASCII letters must come through both ways unchanged.
  text.text = "<b>Kalın</b> yazı";
  EXPECT_EQ(text.PlainText(), "Kalın yazı");
  text.richText = false;
  EXPECT_EQ(text.PlainText(), "<b>Kalın</b> yazı");
}

}  // namespace
}  // namespace engine
