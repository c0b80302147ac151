/*
 * Checks themed elements in a test scene, in two ways. The ThemedElementTest fixtures set up a
 * controller and an inactive object by hand, show it, and compare the label and image with their
 * starting values. The template fixtures build the element from JSON through TemplateLoader and
 * check the entries read, or the error thrown. A controller has to be built before Show, because
 * the step inside Show runs the first theme check.
 */
#include "ui/UIThemedElement.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "engine/Image.h"
#include "engine/LogCapture.h"
#include "engine/TemplateLoader.h"
#include "engine/TestLoop.h"
#include "engine/Text.h"
#include "ui/UIController.h"

namespace ui {
namespace {

using core::Theme;
using engine::Color;
using ::testing::HasSubstr;

// For a text entry this default colour means "not set"; for an image entry it would be applied
// like any other.
constexpr Color kWhite{};
constexpr Color kLabelColor{0x1F, 0x29, 0x33, 0xFF};
constexpr Color kYksBlue{0x1E, 0x63, 0xB5, 0xFF};
constexpr Color kKpssRed{0xC0, 0x39, 0x2B, 0xFF};
constexpr Color kGrey{0x61, 0x6E, 0x7C, 0xFF};

// The defaults are the values that leave a label alone, so each call names just the parts its test
// is about.
UITextTheme TextEntry(Theme theme, std::string text, Color color = kWhite, std::string font = "") {
  UITextTheme entry;
  entry.theme = theme;
  entry.text = std::move(text);
  entry.mainColor = color;
  entry.font = std::move(font);
  return entry;
}

// The colour has no default because an image entry's colour is applied every time; an empty sprite
// keeps the image's own.
UIImageTheme ImageEntry(Theme theme, Color color, std::string sprite = "") {
  UIImageTheme entry;
  entry.theme = theme;
  entry.mainColor = color;
  entry.sprite = std::move(sprite);
  return entry;
}

// Tests call Build, then Element, then Show. Leaving out Build gives the case without a
// controller.
class ThemedElementTest : public ::testing::Test {
 protected:
  // A controller for `theme` on an inactive object: registered, never started
  // (starting it would show the splash screen).
  UIController& Build(Theme theme) {
    engine::GameObject& holder = loop.scene().CreateObject("UIController");
    holder.SetActive(false);
    UIController& controller = holder.AddComponent<UIController>();
    controller.theme = theme;
    return controller;
  }

  // An inactive object with a label (and an image when asked) and a themed
  // element with `texts` and `images`; the caller activates it.
  UIThemedElement& Element(std::vector<UITextTheme> texts, std::vector<UIImageTheme> images,
                           bool withLabel = true, bool withImage = false) {
    object = &loop.scene().CreateObject("Title");
    // Kept inactive because the entries are assigned after the component is added, and they must
    // be in place before its first check.
    object->SetActive(false);
    if (withLabel) {
      label = &object->AddComponent<engine::Text>();
      // These starting values differ from those in the text entries, so a part that was kept can
      // be told from one that was applied.
      label->text = "Başlık";
      label->font = "Roboto";
      label->color = kLabelColor;
    }
    if (withImage) {
      image = &object->AddComponent<engine::Image>();
      image->sprite = "common/logo";
      image->color = kGrey;
    }
    auto& element = object->AddComponent<UIThemedElement>();
    element.textThemes = std::move(texts);
    element.imageThemes = std::move(images);
    return element;
  }

  // Activation is followed by one frame, in which the element's first check runs.
  void Show() {
    object->SetActive(true);
    loop.Step();
  }

  engine::TestLoop loop;
  // Set by Element and pointing into the scene; label and image stay null when the test did not
  // ask for them.
  engine::GameObject* object = nullptr;
  engine::Text* label = nullptr;
  engine::Image* image = nullptr;
};

// A build theme with the label and image values expected after the element is shown.
struct BuildCase {
  Theme build;
  std::string text;
  std::string font;
  Color labelColor;
  std::string sprite;
  Color imageColor;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter in
// failure messages.
void PrintTo(const BuildCase& c, std::ostream* os) {
  *os << core::ThemeName(c.build) << " build";
}

// Adds the parameter to the hand-built fixture, so one set of entries can be run under several
// themes.
class ThemedElementBuildTest : public ThemedElementTest,
                               public ::testing::WithParamInterface<BuildCase> {};

// Entries for YKS and fallback entries: a build with its own entries takes
// only those; any other build takes only the fallback ones.
TEST_P(ThemedElementBuildTest, AppliesTheBuildsEntriesOrElseTheNormalOnes) {
  const BuildCase& c = GetParam();
  Build(c.build);
  // For YKS the first entry of each list applies; its text entry names no font, so Roboto stays.
  // For KPSS nothing matches, so the Normal entries apply: text "Hedef" and font Roboto-Bold,
  // while white keeps the label's colour and the empty sprite keeps "common/logo".
  Element({TextEntry(Theme::YKS, "YKS Hedef", kYksBlue),
           TextEntry(Theme::Normal, "Hedef", kWhite, "Roboto-Bold")},
          {ImageEntry(Theme::YKS, kYksBlue, "yks/logo"), ImageEntry(Theme::Normal, kGrey)},
          /*withLabel=*/true, /*withImage=*/true);
  Show();
  EXPECT_EQ(label->text, c.text);
  EXPECT_EQ(label->font, c.font);
  EXPECT_EQ(label->color, c.labelColor);
  EXPECT_EQ(image->sprite, c.sprite);
  EXPECT_EQ(image->color, c.imageColor);
}

// KPSS and YDS expect the same result because neither has entries of its own. The last argument
// names each case after its theme.
INSTANTIATE_TEST_SUITE_P(
    Builds, ThemedElementBuildTest,
    ::testing::Values(
        BuildCase{Theme::YKS, "YKS Hedef", "Roboto", kYksBlue, "yks/logo", kYksBlue},
        BuildCase{Theme::KPSS, "Hedef", "Roboto-Bold", kLabelColor, "common/logo", kGrey},
        BuildCase{Theme::YDS, "Hedef", "Roboto-Bold", kLabelColor, "common/logo", kGrey}),
    [](const auto& info) { return std::string(core::ThemeName(info.param.build)); });

TEST_F(ThemedElementTest, TextEntryWithoutTextAndInWhiteChangesOnlyTheFont) {
  Build(Theme::KPSS);
  // The entry does match the build, so the unchanged text and colour show that empty and white
  // parts are skipped one by one.
  Element({TextEntry(Theme::KPSS, "", kWhite, "Roboto-Bold")}, {});
  Show();
  EXPECT_EQ(label->text, "Başlık");
  EXPECT_EQ(label->color, kLabelColor);
  EXPECT_EQ(label->font, "Roboto-Bold");
}

TEST_F(ThemedElementTest, ImageEntryOnALabelLogsAndChangesNothing) {
  Build(Theme::YKS);
  Element({}, {ImageEntry(Theme::YKS, kYksBlue, "yks/logo")});
  // Has to exist before Show, since the error is logged during that step. One message is expected
  // because the theme counts as applied even though its entry was skipped.
  engine::LogCapture log;
  Show();
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Yazıya resim teması eklenemez"), 1);
  EXPECT_EQ(label->text, "Başlık");
  EXPECT_EQ(label->font, "Roboto");
  EXPECT_EQ(label->color, kLabelColor);
}

TEST_F(ThemedElementTest, TwoMatchingTextEntriesApplyInOrderAndTheLaterWins) {
  Build(Theme::KPSS);
  // Both entries run in list order and each writes only its set parts: the second replaces "Bir"
  // and Roboto-Bold, but has no colour to replace the red with.
  Element({TextEntry(Theme::KPSS, "Bir", kKpssRed, "Roboto-Bold"),
           TextEntry(Theme::KPSS, "İki", kWhite, "Roboto-Light")},
          {ImageEntry(Theme::KPSS, kKpssRed)}, /*withLabel=*/true, /*withImage=*/true);
  Show();
  EXPECT_EQ(label->text, "İki");
  EXPECT_EQ(label->font, "Roboto-Light");
  EXPECT_EQ(label->color, kKpssRed);  // the later entry keeps it: white
  EXPECT_EQ(image->color, kKpssRed);
  EXPECT_EQ(image->sprite, "common/logo");
}

TEST_F(ThemedElementTest, AppliesWhenFirstShownThenOnlyWhenTheThemeChanges) {
  UIController& controller = Build(Theme::YKS);
  auto& element = Element({TextEntry(Theme::YKS, "YKS"), TextEntry(Theme::KPSS, "KPSS")}, {});
  // Left over from an earlier showing; first showing starts again from Normal.
  element.lastChangedTheme = Theme::YKS;
  // While the object is inactive a frame runs neither Start nor Update, so the label keeps its
  // text.
  loop.Step();
  EXPECT_EQ(label->text, "Başlık");  // not shown yet
  Show();
  EXPECT_EQ(label->text, "YKS");
  EXPECT_EQ(element.lastChangedTheme, Theme::YKS);

  // Serves as a marker: applying the YKS entry again would overwrite it.
  label->text = "elle";
  loop.Step();
  EXPECT_EQ(label->text, "elle");  // same theme: not applied again

  // The controller's theme is read again on each check, so the next frame sees KPSS differ from
  // YKS and applies it.
  controller.theme = Theme::KPSS;
  loop.Step();
  EXPECT_EQ(label->text, "KPSS");
  EXPECT_EQ(element.lastChangedTheme, Theme::KPSS);
}

TEST_F(ThemedElementTest, WithoutAControllerTheThemeIsNormal) {
  auto& element = Element({TextEntry(Theme::Normal, "Genel"), TextEntry(Theme::YKS, "YKS")}, {});
  Show();
  // Normal is the theme applied at the start: nothing to do.
  EXPECT_EQ(element.lastChangedTheme, Theme::Normal);
  EXPECT_EQ(label->text, "Başlık");
  // A direct call skips the comparison with lastChangedTheme, so the Normal entry is applied this
  // time.
  element.SetTheme(Theme::Normal);
  EXPECT_EQ(label->text, "Genel");
}

TEST_F(ThemedElementTest, AuthoringAppendsEntriesAndRemovesTheOneAddedLast) {
  // Starts with one layout entry in each list, which the record of added entries knows nothing
  // about.
  auto& element = Element({TextEntry(Theme::YKS, "layout")}, {ImageEntry(Theme::YKS, kGrey)});
  UITextTheme& text = element.AddTextTheme();
  EXPECT_EQ(text.theme, Theme::Normal);
  EXPECT_EQ(text.mainColor, kWhite);
  EXPECT_EQ(text.parent.get(), &element);
  // Written before the next AddTextTheme, which may move the list's storage and leave this
  // reference dangling.
  text.text = "added text";
  element.AddImageTheme().sprite = "added image";
  EXPECT_EQ(element.imageThemes.back().parent.get(), &element);
  element.AddTextTheme().text = "added last";

  const auto all = element.themes();
  ASSERT_EQ(all.size(), 5u);
  // Text entries come first in themes(): the three texts take 0 to 2 and the two images 3 and 4,
  // so 2 and 4 are the last of each list.
  EXPECT_EQ(std::get<const UITextTheme*>(all[2])->text, "added last");
  EXPECT_EQ(std::get<const UIImageTheme*>(all[4])->sprite, "added image");

  // The additions were text, image, text, so the first three removals undo them in reverse: "added
  // last", "added image", "added text".
  element.RemoveLast();
  ASSERT_EQ(element.textThemes.size(), 2u);
  EXPECT_EQ(element.textThemes.back().text, "added text");
  element.RemoveLast();
  ASSERT_EQ(element.imageThemes.size(), 1u);
  element.RemoveLast();
  ASSERT_EQ(element.textThemes.size(), 1u);
  // Only layout entries left: the last of `themes` goes first.
  element.RemoveLast();
  // The image list stands last in themes(), so its layout entry goes before the text one.
  EXPECT_TRUE(element.imageThemes.empty());
  element.RemoveLast();
  EXPECT_TRUE(element.textThemes.empty());
  element.RemoveLast();  // nothing left: no effect
}

class ThemedElementTemplateTest : public ::testing::Test {
 protected:
  // The loader looks classes up by name, so the element must be registered before a template
  // mentions it.
  void SetUp() override { UIThemedElement::RegisterClass(); }

  // Wraps the two lists in a one-component template. In nlohmann's brace syntax a list of
  // string-first pairs becomes an object, and the additional braces around the component make a
  // one-element array.
  static nlohmann::json WithEntries(nlohmann::json textThemes, nlohmann::json imageThemes) {
    return {{"name", "Title"},
            {"components",
             {{{"class", "UIThemedElement"},
               {"fields", {{"textThemes", textThemes}, {"imageThemes", imageThemes}}}}}}};
  }

  engine::TestLoop loop;
};

TEST_F(ThemedElementTemplateTest, ReadsBothListsInOrderWithTheirParent) {
  // Three text entries cover a full entry, a theme given by number, and one without a theme. Here
  // 1 reads as KPSS, and the missing theme leaves the default, Normal.
  const auto description =
      WithEntries(nlohmann::json::parse(R"([
        {"theme": "YKS", "text": "Hedef YKS", "mainColor": "#1E63B5", "font": "Roboto-Bold"},
        {"theme": 1},
        {"text": "Hedef"}])"),
                  nlohmann::json::parse(
                      R"([{"theme": "KPSS", "mainColor": "#C0392B", "sprite": "kpss/logo"}])"));
  engine::GameObject& made =
      engine::TemplateLoader::Instantiate(loop.scene(), description, nullptr);
  auto* element = made.GetComponent<UIThemedElement>();
  ASSERT_NE(element, nullptr);

  ASSERT_EQ(element->textThemes.size(), 3u);
  const UITextTheme& yks = element->textThemes[0];
  EXPECT_EQ(yks.theme, Theme::YKS);
  EXPECT_EQ(yks.text, "Hedef YKS");
  EXPECT_EQ(yks.mainColor, kYksBlue);
  EXPECT_EQ(yks.font, "Roboto-Bold");
  const UITextTheme& kpss = element->textThemes[1];
  EXPECT_EQ(kpss.theme, Theme::KPSS);
  // Keys absent from the second entry leave its fields at the defaults, which later mean "keep the
  // label's own value".
  EXPECT_EQ(kpss.text, "");
  EXPECT_EQ(kpss.mainColor, kWhite);
  EXPECT_EQ(kpss.font, "");
  EXPECT_EQ(element->textThemes[2].theme, Theme::Normal);
  EXPECT_EQ(element->textThemes[2].text, "Hedef");

  ASSERT_EQ(element->imageThemes.size(), 1u);
  const UIImageTheme& picture = element->imageThemes[0];
  EXPECT_EQ(picture.theme, Theme::KPSS);
  EXPECT_EQ(picture.mainColor, kKpssRed);
  EXPECT_EQ(picture.sprite, "kpss/logo");

  // No frame has been stepped, so the parents of entries read from the layout must be set by the
  // time Instantiate returns.
  for (const auto& entry : element->themes()) {
    std::visit([&](const auto* item) { EXPECT_EQ(item->parent.get(), element); }, entry);
  }
}

// JSON text for each list and a part of the error message it must cause.
struct BadEntryCase {
  const char* textThemes;
  const char* imageThemes;
  const char* message;
};

void PrintTo(const BadEntryCase& c, std::ostream* os) {
  *os << "textThemes " << c.textThemes << ", imageThemes " << c.imageThemes;
}

class ThemedElementBadTemplateTest : public ThemedElementTemplateTest,
                                     public ::testing::WithParamInterface<BadEntryCase> {};

TEST_P(ThemedElementBadTemplateTest, RejectsTheTemplateNamingTheField) {
  const BadEntryCase& c = GetParam();
  // Parsed outside the try block: each text is valid JSON, and the fault lies in what the loader
  // makes of it.
  const auto description =
      WithEntries(nlohmann::json::parse(c.textThemes), nlohmann::json::parse(c.imageThemes));
  try {
    engine::TemplateLoader::Instantiate(loop.scene(), description, nullptr);
    FAIL() << "template accepted";
  } catch (const engine::TemplateError& error) {
    // Only a fragment is compared, so a case can look for the field's path or for the reader's own
    // message.
    EXPECT_THAT(error.what(), HasSubstr(c.message));
  }
  // A rejected template must leave no partly built object in the scene.
  EXPECT_TRUE(loop.scene().roots().empty());
}

// The first two cases put a key of one kind of entry into the other list. The next three give
// values that can't be read, and there the message must name the field. The last two have the
// wrong shape: a string as an entry, and an object in place of the list.
INSTANTIATE_TEST_SUITE_P(
    Entries, ThemedElementBadTemplateTest,
    ::testing::Values(
        BadEntryCase{R"([{"theme": "YKS", "sprite": "x"}])", "[]", R"(no key "sprite")"},
        BadEntryCase{"[]", R"([{"text": "x"}])", R"(no key "text")"},
        BadEntryCase{R"([{"theme": "LGS"}])", "[]", "UIThemedElement.textThemes"},
        BadEntryCase{"[]", R"([{"mainColor": "blue"}])", "UIThemedElement.imageThemes"},
        BadEntryCase{R"([{"text": 5}])", "[]", "UIThemedElement.textThemes"},
        BadEntryCase{R"(["YKS"])", "[]", "expected a text theme object"},
        BadEntryCase{"[]", R"({"theme": "YKS"})", "expected a list"}));

}  // namespace
}  // namespace ui
