/*
 * Drives the Utf8 functions with fixed byte strings and literal expectations, without a fixture or
 * shared state. One table feeds both Sanitize and IsValid, which holds the two to the same idea of
 * well-formed: a text is valid exactly when sanitizing leaves it unchanged. Decode is checked on
 * its own first and then serves as the inverse that proves Append.
 */
#include "storage/Utf8.h"

#include <gtest/gtest.h>

namespace storage {
namespace {

constexpr std::string_view kFffd = "\xEF\xBF\xBD";

struct Case {
  const char* name;
  std::string input;
  std::string sanitized;
};

// Each maximal ill-formed subsequence becomes one U+FFFD (Unicode 15, section 3.9, the
// practice .NET follows when it decodes).
TEST(Utf8, SanitizeReplacesEachMaximalIllFormedSubsequence) {
  // A std::string, so that the table can build its expectations by concatenation, as in "a" + r +
  // "z".
  const std::string r(kFffd);
  const Case cases[] = {
      {"well-formed Turkish", "Çalışma İĞÜŞÖÇ", "Çalışma İĞÜŞÖÇ"},
      {"four-byte sequence", "a\xF0\x9F\x98\x80z", "a\xF0\x9F\x98\x80z"},
      {"stray continuation", "a\x80z", "a" + r + "z"},
      {"two stray continuations", "\x80\xBF", r + r},
      {"truncated two-byte", "a\xC3", "a" + r},
      {"truncated three-byte keeps one replacement", "a\xE2\x82z", "a" + r + "z"},
      {"overlong two-byte", "\xC0\xAF", r + r},
      {"overlong three-byte", "\xE0\x80\xAF", r + r + r},
      {"encoded surrogate", "\xED\xA0\x80", r + r + r},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"invalid lead byte",
       "\xFF"
       "a",
       r + "a"},
      {"truncated four-byte before ASCII",
       "\xF0\x9F\x98"
       "a",
       r + "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8::Sanitize(c.input), c.sanitized);
    EXPECT_EQ(Utf8::IsValid(c.input), c.input == c.sanitized);
    EXPECT_TRUE(Utf8::IsValid(Utf8::Sanitize(c.input)));
    // At every offset inside longer ASCII text, where the check goes eight bytes at a time.
    for (std::size_t pad = 1; pad <= 16; ++pad) {
      // The padding is 17 bytes in total, so the input moves through every offset modulo 8 while
      // the length stays the same. At least one ASCII byte follows it, so a truncated sequence is
      // also met away from the end of the text.
      const std::string padded = std::string(pad, 'x') + c.input + std::string(17 - pad, 'y');
      EXPECT_EQ(Utf8::IsValid(padded), c.input == c.sanitized) << pad;
    }
  }
}

TEST(Utf8, DecodeAcceptsExactlyOneWellFormedSequence) {
  EXPECT_EQ(Utf8::Decode("A"), U'A');
  EXPECT_EQ(Utf8::Decode("\xC5\x9F"), U'ş');
  EXPECT_EQ(Utf8::Decode("\xE2\x82\xAC"), U'€');
  EXPECT_EQ(Utf8::Decode("\xF0\x9F\x98\x80"), U'\U0001F600');
  EXPECT_FALSE(Utf8::Decode(""));
  EXPECT_FALSE(Utf8::Decode("AB"));
  EXPECT_FALSE(Utf8::Decode("\xC5"));
  EXPECT_FALSE(Utf8::Decode("\xED\xA0\x80"));
}

TEST(Utf8, AppendWritesTheShortestForm) {
  // The values sit at or near the edges where the encoded length changes, such as U+07FF (two
  // bytes) and U+0800 (three). Decode refuses overlong forms, so the round trip also proves the
  // length.
  for (char32_t code : {U'\0', U'~', U'\u0080', U'ğ', U'\u07FF', U'\u0800', U'€', U'\uFFFD',
                        U'\U00010000', U'\U0010FFFF'}) {
    std::string text;
    Utf8::Append(text, code);
    EXPECT_EQ(Utf8::Decode(text), code) << static_cast<std::uint32_t>(code);
  }
}

}  // namespace
}  // namespace storage
