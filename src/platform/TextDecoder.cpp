/*
 * Finds the charset in a Content-Type value and converts a body to UTF-8. ToUtf8 sends a body in
 * another charset through iconv; UTF-8 bodies, and those whose charset iconv does not know, go
 * through FromUtf8, which checks them sequence by sequence. Both routes put U+FFFD where the input
 * cannot be decoded and carry on, so bad bytes do not make a conversion fail.
 */
#include "platform/TextDecoder.h"

#include <errno.h>
#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "engine/TrimText.h"

namespace platform {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Spaces and tabs around a header parameter.
std::string_view Trim(std::string_view text) {
  return engine::TrimText(text, " \t");
}

// Length of the valid UTF-8 sequence at the start of `bytes`, or 0.
size_t ValidSequenceLength(std::string_view bytes) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
  // The first byte is read unchecked, so `bytes` must not be empty.
  const uint8_t lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length = 0;
  uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
  // C0 and C1 could only start overlong forms of ASCII, so two-byte leads begin at C2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // at most U+10FFFF
  } else {
    return 0;
  }
  // The length test comes first, so a sequence cut off at the end is rejected before its second
  // byte is read.
  if (bytes.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

bool IsUtf8Name(std::string_view charset) {
  return charset.empty() || charset == "utf-8" || charset == "utf8";
}

}  // namespace

std::string TextDecoder::CharsetOf(std::string_view contentType) {
  size_t start = 0;
  while (start <= contentType.size()) {
    size_t end = contentType.find(';', start);
    if (end == std::string_view::npos) end = contentType.size();
    std::string_view parameter = Trim(contentType.substr(start, end - start));
    const size_t equals = parameter.find('=');
    if (equals != std::string_view::npos && Lower(Trim(parameter.substr(0, equals))) == "charset") {
      std::string_view value = Trim(parameter.substr(equals + 1));
      // The size test keeps a lone quote from counting as both the opening and the closing one.
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      return Lower(value);
    }
    // After the last parameter `end` is the size, so `start` becomes size + 1 and the loop ends.
    start = end + 1;
  }
  return {};
}

std::string TextDecoder::ToUtf8(std::string_view bytes, std::string_view charset) {
  const std::string name = Lower(charset);
  std::string out;
  if (!IsUtf8Name(name) && Convert(bytes, name, out)) {
    if (out.starts_with(kUtf8Bom)) out.erase(0, kUtf8Bom.size());
    return out;
  }
  return FromUtf8(bytes);
}

std::string TextDecoder::FromUtf8(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const size_t length = ValidSequenceLength(bytes);
    if (length == 0) {
      out += kReplacement;
      // Only one byte is skipped, so a valid character right behind a bad byte survives: FF 62
      // gives one replacement and then "b", while ED A0 80 gives three replacements.
      bytes.remove_prefix(1);
    } else {
      out.append(bytes.substr(0, length));
      bytes.remove_prefix(length);
    }
  }
  return out;
}

bool TextDecoder::Convert(std::string_view bytes, const std::string& charset, std::string& out) {
  iconv_t converter = iconv_open("UTF-8", charset.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  out.clear();
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char buffer[4096];
  while (inLeft > 0) {
    char* next = buffer;
    size_t outLeft = sizeof buffer;
    // iconv moves both pointers and counts even when it stops early, so what it wrote before
    // stopping is kept. E2BIG only means the buffer is full, and the next round goes on from
    // there.
    const size_t result = iconv(converter, &in, &inLeft, &next, &outLeft);
    out.append(buffer, static_cast<size_t>(next - buffer));
    if (result == static_cast<size_t>(-1) && errno != E2BIG) {
      // EILSEQ (not a character of the charset) or EINVAL (cut off at the end).
      out += kReplacement;
      // Without this step the next round would stop at the same byte again.
      ++in;
      --inLeft;
    }
  }
  char* next = buffer;  // flush any shift state
  size_t outLeft = sizeof buffer;
  iconv(converter, nullptr, nullptr, &next, &outLeft);
  out.append(buffer, static_cast<size_t>(next - buffer));
  iconv_close(converter);
  return true;
}

}  // namespace platform
