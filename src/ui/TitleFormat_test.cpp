#include "ui/TitleFormat.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace ui {
namespace {

struct TitleCase {
  std::string given;
  std::string shown;
};

void PrintTo(const TitleCase& c, std::ostream* os) {
  *os << '"' << c.given << '"';
}

class FormatTitleTextTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(FormatTitleTextTest, GivesTheTitleFontsForm) {
  EXPECT_EQ(TitleFormat::FormatTitleText(GetParam().given), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Titles, FormatTitleTextTest,
    ::testing::Values(TitleCase{"Dikkat", "<DIKKAT>"}, TitleCase{"Uyarı", "<UYARI>"},
                      TitleCase{"Test Bitti", "<TEST=BITTI>"},
                      TitleCase{"Şifre sıfırlama", "<SIFRE=SIFIRLAMA>"},
                      TitleCase{"Bilgi Kartı", "<BILGI=KARTI>"}, TitleCase{"", "<>"},
                      // Every Turkish letter with a mark, both cases; dotted and dotless i alike.
                      TitleCase{"Ğğ Üü Öö Çç İi Iı", "<GG=UU=OO=CC=II=II>"},
                      // One character per character: no "SS" for "ß", no "FF" for the ligature.
                      TitleCase{"straße ﬀ", "<STRAßE=ﬀ>"},
                      // Already decomposed input loses its marks too; other spacing stays.
                      TitleCase{"S\u0327u\u0308  \tx", "<SU==\tX>"}));

// Bad bytes: one U+FFFD (EF BF BD) for each maximal ill-formed sequence.
INSTANTIATE_TEST_SUITE_P(BadBytes, FormatTitleTextTest,
                         ::testing::Values(TitleCase{"a\xFFz", "<A\xEF\xBF\xBDZ>"},
                                           // A sequence cut short, at the end and before a letter.
                                           TitleCase{"\xC5", "<\xEF\xBF\xBD>"},
                                           TitleCase{"\xE2\x82z", "<\xEF\xBF\xBDZ>"},
                                           // An encoded surrogate is three bad bytes.
                                           TitleCase{"\xED\xA0\x80z",
                                                     "<\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDZ>"}));

}  // namespace
}  // namespace ui
