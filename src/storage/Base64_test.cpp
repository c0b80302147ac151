/*
 * Checks the encoder and the decoder against each other and against fixed texts. The published
 * vectors and one hand-picked byte string pin the exact output, while the round trip covers the
 * three possible remainders of a length divided by 3. The malformed table pins the offset each
 * error reports.
 */
#include "storage/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/Base64Error.h"

namespace storage {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

struct Vector {
  const char* plain;
  const char* encoded;
};

// RFC 4648 section 10.
constexpr Vector kRfcVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64, EncodesAndDecodesTheRfcVectors) {
  for (const Vector& vector : kRfcVectors) {
    SCOPED_TRACE(vector.plain);
    EXPECT_EQ(Base64::Encode(Bytes(vector.plain)), vector.encoded);
    EXPECT_EQ(Base64::Decode(vector.encoded), Bytes(vector.plain));
  }
}

TEST(Base64, UsesTheWholeStandardAlphabetAndRoundTripsEveryByteAndLength) {
  std::vector<std::uint8_t> all;
  for (int i = 0; i < 256; ++i)
    all.push_back(static_cast<std::uint8_t>(i));
  std::string text = Base64::Encode(all);
  EXPECT_NE(text.find('+'), std::string::npos);
  EXPECT_NE(text.find('/'), std::string::npos);
  EXPECT_EQ(text.find_first_of("-_\r\n "), std::string::npos);
  // 256 bytes encode to 344 characters, ending in a group for one byte; shorter prefixes also
  // reach two-byte and full last groups.
  for (std::size_t length = 0; length <= all.size(); ++length) {
    std::vector<std::uint8_t> prefix(all.begin(), all.begin() + length);
    EXPECT_EQ(Base64::Decode(Base64::Encode(prefix)), prefix) << length;
  }
}

TEST(Base64, ReadsTheUrlSafeAlphabetAsTheStandardOne) {
  // The first three bytes split into the six-bit values 62, 63, 62, 63, so the text opens with
  // both characters in which the alphabets differ.
  const std::vector<std::uint8_t> bytes = {0xFB, 0xFF, 0xBF, 0xFE, 0x3E, 0x0F};
  std::string standard = Base64::Encode(bytes);
  ASSERT_EQ(standard, "+/+//j4P");
  EXPECT_EQ(Base64::Decode("-_-__j4P"), bytes);
  EXPECT_EQ(Base64::Decode("+_-/_j4P"), bytes);  // alphabets mixed
}

struct Malformed {
  const char* name;
  std::string text;
  std::size_t offset;
};

// Offsets follow the order of the checks: a bad length is reported first, at the end of the text.
// "Zm9v YmFy" has 9 characters and gives 9, not the 4 of its space, while "Zm9v\nYmF" has 8 and
// gives 4.
TEST(Base64, RejectsMalformedTextNamingTheOffendingCharacter) {
  const Malformed cases[] = {
      {"length not a multiple of 4", "Zm9vY", 5},
      {"single character", "Z", 1},
      {"character outside the alphabet", "Zm9v*mFy", 4},
      {"white space", "Zm9v YmFy", 9},
      {"line break inside", "Zm9v\nYmF", 4},
      {"NUL byte", std::string("Zm9\0", 4), 3},
      {"non-ASCII byte", "Zm9\xC3", 3},
      {"padding in the middle", "Zg==Zm9v", 2},
      {"padding before the last group ends", "Zm=v", 2},
      {"three padding characters", "Z===", 1},
      {"only padding", "====", 0},
      {"bits left over after ==", "Zh==", 1},
      {"bits left over after =", "Zm9=", 2},
  };
  for (const Malformed& malformed : cases) {
    SCOPED_TRACE(malformed.name);
    try {
      Base64::Decode(malformed.text);
      // Reached only when nothing was thrown, which would otherwise pass unnoticed.
      ADD_FAILURE() << "decoded";
    } catch (const Base64Error& error) {
      EXPECT_EQ(error.offset(), malformed.offset) << error.what();
    }
  }
}

}  // namespace
}  // namespace storage
