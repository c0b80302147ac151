/*
 * Checks line breaking with a made-up font whose widths can be worked out by hand. A table of
 * markup and expected line texts covers where lines break, and separate tests cover multi-byte
 * letters, the reported widths, heights and styles, and empty input. Most of the text is Turkish,
 * so that counting bytes instead of letters would change the results.
 */
#include "engine/LineBreaker.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Fixed-width font: each character is half the size wide (bold: 0.6), so at
// size 10 a character measures 5. Counts characters, not bytes.
float FakeMeasure(std::string_view text, float size, bool bold) {
  int characters = 0;
  for (unsigned char c : text) {
    // Skips UTF-8 continuation bytes, so "ğ", two bytes long, counts once.
    if ((c & 0xC0) != 0x80) ++characters;
  }
  return characters * size * (bold ? 0.6f : 0.5f);
}

// Joins the runs of each line, so comparisons made through it ignore styles and see only where the
// text was broken.
std::vector<std::string> Texts(const std::vector<TextLine>& lines) {
  std::vector<std::string> texts;
  for (const auto& line : lines) {
    std::string text;
    for (const auto& run : line.runs)
      text += run.text;
    texts.push_back(text);
  }
  return texts;
}

struct WrapCase {
  const char* name;
  const char* markup;
  float maxWidth;
  std::vector<std::string> lines;
};

TEST(LineBreakerTest, WrapsAtSpacesAndCutsLongWords) {
  // At size 10 a plain character is 5 wide and a bold one 6. In the last case "ab" and bold "cd"
  // take 10 + 12 = 22, and " ef" would bring the line to 37, over the limit of 32, so "ef" wraps.
  const WrapCase cases[] = {
      {"fits on one line", "iki kelime", 100, {"iki kelime"}},
      {"exactly fitting", "aaaa bbbb", 45, {"aaaa bbbb"}},
      {"one short of fitting", "aaaa bbbb", 44.9f, {"aaaa", "bbbb"}},
      {"spaces at the break are dropped", "aaaa    bbbb", 30, {"aaaa", "bbbb"}},
      {"inner and leading spaces kept", "  a  b", 100, {"  a  b"}},
      {"several breaks", "bir iki üç dört beş", 40, {"bir iki", "üç dört", "beş"}},
      {"long word is cut", "abcdefghij", 20, {"abcd", "efgh", "ij"}},
      {"long word after a short one", "ab cdefghij", 20, {"ab", "cdef", "ghij"}},
      {"explicit newline", "satır bir\nsatır iki", 1000, {"satır bir", "satır iki"}},
      {"blank line between", "a\n\nb", 1000, {"a", "", "b"}},
      {"trailing newline opens a line", "a\n", 1000, {"a", ""}},
      {"no limit", "çok uzun bir cümle", LineBreaker::kNoLimit, {"çok uzun bir cümle"}},
      {"narrower than one letter", "ğü", 1, {"ğ", "ü"}},
      {"word across styles stays whole", "ab<b>cd</b> ef", 32, {"abcd", "ef"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Texts(LineBreaker::Break(RichText::Parse(c.markup), 10, c.maxWidth, FakeMeasure)),
              c.lines);
  }
}

TEST(LineBreakerTest, NeverSplitsMultiByteLetters) {
  // Every letter here is two bytes; cutting by bytes would leave broken halves.
  const std::string word = "ğüşıöçĞÜŞİÖÇ";
  // A limit of 25 holds five letters of 5, so the twelve letters fall into lines of 5, 5 and 2.
  const auto lines =
      LineBreaker::Break({TextRun{word, std::nullopt, false, std::nullopt}}, 10, 25, FakeMeasure);
  EXPECT_EQ(Texts(lines), (std::vector<std::string>{"ğüşıö", "çĞÜŞİ", "ÖÇ"}));
  for (const auto& line : lines) {
    EXPECT_LE(line.width, 25);
  }
}

TEST(LineBreakerTest, ReportsWidthsHeightsAndStyles) {
  const auto lines = LineBreaker::Break(
      RichText::Parse("Soru <size=20><b>1</b></size>\n\n<color=#FF0000>yanlış</color>"), 10, 1000,
      FakeMeasure);
  ASSERT_EQ(lines.size(), 3u);

  // "Soru " at 10 (5 each) and a bold "1" at 20 (12).
  EXPECT_FLOAT_EQ(lines[0].width, 25 + 12);
  EXPECT_FLOAT_EQ(lines[0].height, 20) << "the largest size on the line";
  ASSERT_EQ(lines[0].runs.size(), 2u);
  EXPECT_EQ(lines[0].runs[1], (TextRun{"1", 20, true, std::nullopt}));

  // The second "\n" ends a line without text, which still counts as a line of its own.
  EXPECT_FLOAT_EQ(lines[1].width, 0);
  EXPECT_FLOAT_EQ(lines[1].height, 10) << "an empty line keeps the label's size";

  ASSERT_EQ(lines[2].runs.size(), 1u);
  EXPECT_EQ(lines[2].runs[0].color, (Color{255, 0, 0, 255}));
  // Six letters of 5 each; "ı" and "ş" take two bytes, so a byte count would give 40.
  EXPECT_FLOAT_EQ(lines[2].width, 30);
}

TEST(LineBreakerTest, NoTextGivesNoLines) {
  EXPECT_TRUE(LineBreaker::Break({}, 10, 100, FakeMeasure).empty());
}

}  // namespace
}  // namespace engine
