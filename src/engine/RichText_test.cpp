/*
 * Checks the markup parser against tables of input and expected runs. The first test covers text
 * that turns into styled runs, the second covers text that must come through as literal
 * characters. Both compare whole run lists, so a wrong split, a missed merge or a stray style
 * fails the case.
 */
#include "engine/RichText.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Markup with six hex digits gets alpha 255. The eight-digit case #0000ff80 ends in 0x80, which is
// 128, as in kHalfBlue.
const Color kRed{255, 0, 0, 255};
const Color kHalfBlue{0, 0, 255, 128};

TextRun Plain(std::string text) {
  return {std::move(text), std::nullopt, false, std::nullopt};
}
TextRun Bold(std::string text) {
  return {std::move(text), std::nullopt, true, std::nullopt};
}
TextRun Sized(std::string text, float size, bool bold = false) {
  return {std::move(text), size, bold, std::nullopt};
}
TextRun Coloured(std::string text, Color color, std::optional<float> size = std::nullopt) {
  return {std::move(text), size, false, color};
}

// One table row; name only labels the failure output.
struct ParseCase {
  const char* name;
  const char* text;
  std::vector<TextRun> runs;
};

TEST(RichTextTest, ParsesMarkupIntoRuns) {
  // Adjacent runs of one style must come back joined: the two bold pieces give one "abcd", and the
  // empty bold element leaves "x" and "y" as one plain run.
  const ParseCase cases[] = {
      {"no markup", "Merhaba dünya", {Plain("Merhaba dünya")}},
      {"empty text", "", {}},
      {"bold", "a <b>kalın</b> b", {Plain("a "), Bold("kalın"), Plain(" b")}},
      {"size", "<size=52>Başlık</size>", {Sized("Başlık", 52)}},
      {"decimal size", "<size=33.5>x</size>", {Sized("x", 33.5f)}},
      {"colour", "<color=#FF0000>kırmızı</color>", {Coloured("kırmızı", kRed)}},
      {"colour with alpha", "<color=#0000ff80>z</color>", {Coloured("z", kHalfBlue)}},
      {"nested",
       "<size=40>a<b>b<color=#FF0000>c</color></b>d</size>",
       {Sized("a", 40), Sized("b", 40, true), {"c", 40, true, kRed}, Sized("d", 40)}},
      {"inner size wins", "<size=40><size=20>i</size>o</size>", {Sized("i", 20), Sized("o", 40)}},
      {"same style merges", "<b>ab</b><b>cd</b>", {Bold("abcd")}},
      {"empty element", "x<b></b>y", {Plain("xy")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RichText::Parse(c.text), c.runs);
  }
}

// In the crossed case, </b> arrives while the size tag is the innermost open one, so it stays as
// text. </size> then closes normally, and <b>, never closed, becomes text as well.
TEST(RichTextTest, KeepsWhatIsNotMarkupAsLiteralText) {
  const ParseCase cases[] = {
      {"unknown tag", "<i>eğik</i>", {Plain("<i>eğik</i>")}},
      {"named colour", "<color=red>x</color>", {Plain("<color=red>x</color>")}},
      {"bad size", "<size=büyük>x</size>", {Plain("<size=büyük>x</size>")}},
      {"zero size", "<size=0>x</size>", {Plain("<size=0>x</size>")}},
      {"short hex", "<color=#F00>x</color>", {Plain("<color=#F00>x</color>")}},
      {"never closed", "<b>açık", {Plain("<b>açık")}},
      {"closed without opening", "kapalı</b>", {Plain("kapalı</b>")}},
      {"comparison signs", "3 < 5 > 2", {Plain("3 < 5 > 2")}},
      {"lone bracket before a tag", "a<<b>c</b>", {Plain("a<"), Bold("c")}},
      {"unclosed bracket", "<b>x</b><size=4", {Bold("x"), Plain("<size=4")}},
      {"crossed tags: the outer pair stays literal",
       "<b><size=30>x</b></size>",
       {Plain("<b>"), Sized("x</b>", 30)}},
      {"extra closing tag", "<b>x</b></b>", {Bold("x"), Plain("</b>")}},
      {"tag names are case sensitive", "<B>x</B>", {Plain("<B>x</B>")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RichText::Parse(c.text), c.runs);
  }
}

}  // namespace
}  // namespace engine
