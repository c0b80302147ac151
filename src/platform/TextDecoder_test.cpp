#include "platform/TextDecoder.h"

#include <gtest/gtest.h>

#include "platform/FormEncoder.h"

namespace platform {
namespace {

TEST(TextDecoderTest, CharsetComesFromTheContentTypeParameter) {
  const struct {
    const char* contentType;
    const char* charset;
  } cases[] = {
      {"text/html; charset=ISO-8859-9", "iso-8859-9"},
      {"application/json;charset=\"UTF-8\"", "utf-8"},
      {"text/plain; format=flowed; Charset = windows-1254 ", "windows-1254"},
      {"application/json", ""},
      {"", ""},
      {"text/plain; charsetx=utf-16", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TextDecoder::CharsetOf(c.contentType), c.charset) << c.contentType;
}

TEST(TextDecoderTest, BytesAreDecodedByTheirCharset) {
  const struct {
    std::string bytes;
    const char* charset;
    std::string text;
  } cases[] = {
      // Turkish letters in the Turkish code pages.
      {"\xF0\xFC\xFE\xFD\xF6\xE7", "iso-8859-9", "ğüşıöç"},
      {"\xD0\xDC\xDE\xDD", "WINDOWS-1254", "ĞÜŞİ"},
      // The same bytes as Latin-1 are other letters.
      {"\xF0\xFE", "iso-8859-1", "ðþ"},
      // No charset or an unknown one: UTF-8, invalid bytes replaced.
      {"s\xC4\xB1nav", "", "sınav"},
      {"s\xC4\xB1nav", "no-such-charset", "sınav"},
      {"a\xFF"
       "b\xC4",
       "utf-8",
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD"},
      {"\xED\xA0\x80", "utf-8", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
      // A byte order mark is dropped.
      {"\xEF\xBB\xBF{}", "utf-8", "{}"},
      {std::string("\xFF\xFE{\0}\0", 6), "utf-16", "{}"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TextDecoder::ToUtf8(c.bytes, c.charset), c.text) << c.charset;
}

TEST(FormEncoderTest, PairsArePercentEncodedInOrder) {
  EXPECT_EQ(FormEncoder::Encode({{"b", "2"}, {"a", "x y&z=ş"}, {"empty", ""}}),
            "b=2&a=x+y%26z%3D%C5%9F&empty=");
  EXPECT_EQ(FormEncoder::Encode({}), "");
}

}  // namespace
}  // namespace platform
