// MD5 against RFC 1321's test suite, characters outside ASCII read as "?",
// and the shape check.

#include "storage/Hash.h"

#include <gtest/gtest.h>

#include <string>

namespace storage {
namespace {

TEST(Hash, MD5MatchesTheReferenceDigestsInUpperCaseHex) {
  struct Case {
    std::string input;
    const char* digest;
  };
  // The 80-digit input is longer than MD5's 64-byte block, so the digest also has to carry over
  // from one block to the next.
  const Case cases[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"a", "0CC175B9C0F1B6A831C399E269772661"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
      {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57EDF4A22BE3C955AC49DA2E2107B67A"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hash::MD5(c.input), c.digest) << c.input;
  }
}

TEST(Hash, EachCharacterOutsideAsciiCountsAsOneQuestionMark) {
  struct Case {
    const char* name;
    std::string input;
    std::string ascii;
  };
  // In "çalış" the letters ç, ı and ş take two bytes each but give one mark each. The stray-byte
  // literal is split before "b" because b is a hex digit and would otherwise join the escape.
  const Case cases[] = {
      {"two-byte letters", "çalış", "?al??"},
      {"capital dotted I", "İnternet", "?nternet"},
      {"a four-byte character is one", "a😀b", "a?b"},
      {"a stray byte",
       "a\xFF"
       "b",
       "a?b"},
      {"a cut-off sequence at the end", "ab\xC3", "ab?"},
      {"ASCII stays", "http://yks.localhost/api/free_tests/?offset=0",
       "http://yks.localhost/api/free_tests/?offset=0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Hash::AsciiBytes(c.input), c.ascii);
    // The reduced text is plain ASCII and passes through unchanged, so equal digests show that MD5
    // works on the reduced form.
    EXPECT_EQ(Hash::MD5(c.input), Hash::MD5(c.ascii));
  }
  // So addresses that differ only there share a digest.
  EXPECT_EQ(Hash::MD5("http://x/ğ.png"), Hash::MD5("http://x/ş.png"));
  // Letters inside ASCII are kept, so these two must stay apart.
  EXPECT_NE(Hash::MD5("http://x/g.png"), Hash::MD5("http://x/s.png"));
}

TEST(Hash, IsMD5TakesExactly32HexDigitsOfEitherCase) {
  const std::string digest = Hash::MD5("pusulam");
  struct Case {
    std::string input;
    bool expected;
  };
  // Length is counted in bytes: the last case has 32 characters but 33 bytes, since its final
  // letter takes two. The cases starting with a space or "g" have the right length and fail on the
  // digit check instead.
  const Case cases[] = {
      {digest, true},
      {"0123456789abcdefABCDEF0123456789", true},
      {digest + "\n", true},  // "$" matches before a final line feed
      {"", false},
      {digest.substr(1), false},
      {digest + "0", false},
      {digest + digest, false},
      {digest + "\r\n", false},
      {digest + "\n\n", false},
      {"\n" + digest, false},
      {" " + digest.substr(1), false},
      {"g123456789abcdef0123456789abcdef", false},
      {digest.substr(0, 31) + "\xC3\xA7", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hash::IsMD5(c.input), c.expected) << "\"" << c.input << "\"";
  }
}

}  // namespace
}  // namespace storage
