/*
 * Converts between bytes and Base64 text, three bytes to four characters, by packing 24 bits into
 * one integer. Encode writes the standard alphabet with padding; Decode takes the URL-safe
 * characters as well, but insists on whole groups of four. It looks characters up in a table built
 * at compile time, and one it cannot use ends in a Base64Error with its offset, so no partial
 * result is returned.
 */
#include "storage/Base64.h"

#include <array>

#include "storage/Base64Error.h"

namespace storage {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Both markers lie above 63, so one comparison in Sextet catches them and Fail tells them apart.
constexpr std::uint8_t kInvalid = 0xFF;
constexpr std::uint8_t kPad = 0xFE;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
  std::array<std::uint8_t, 256> table{};
  for (auto& entry : table)
    entry = kInvalid;
  for (std::uint8_t i = 0; i < 64; ++i)
    table[static_cast<std::uint8_t>(kAlphabet[i])] = i;
  table['-'] = 62;  // URL-safe alphabet
  table['_'] = 63;
  table['='] = kPad;
  return table;
}

constexpr std::array<std::uint8_t, 256> kDecode = MakeDecodeTable();

[[noreturn]] void Fail(std::string_view text, std::size_t offset) {
  auto byte = static_cast<std::uint8_t>(text[offset]);
  if (kDecode[byte] == kPad) throw Base64Error("'=' before the end of the text", offset);
  throw Base64Error("byte " + std::to_string(byte) + " is not a Base64 character", offset);
}

std::uint32_t Sextet(std::string_view text, std::size_t offset) {
  std::uint8_t value = kDecode[static_cast<std::uint8_t>(text[offset])];
  if (value >= 64) Fail(text, offset);
  return value;
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
  std::string text;
  // Rounds up to whole groups, so the writes through `out` stay within the string: 4 bytes give (4
  // + 2) / 3 * 4 = 8 characters.
  text.resize((bytes.size() + 2) / 3 * 4);
  char* out = text.data();
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    std::uint32_t group =
        (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    *out++ = kAlphabet[group >> 18];
    *out++ = kAlphabet[(group >> 12) & 0x3F];
    *out++ = kAlphabet[(group >> 6) & 0x3F];
    *out++ = kAlphabet[group & 0x3F];
  }
  std::size_t left = bytes.size() - i;
  // One byte left over fills two characters and two bytes fill three, with zero bits at the end:
  // the byte 4D splits into 19 and 16, which gives "TQ==".
  if (left > 0) {
    std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    if (left == 2) group |= std::uint32_t{bytes[i + 1]} << 8;
    *out++ = kAlphabet[group >> 18];
    *out++ = kAlphabet[(group >> 12) & 0x3F];
    *out++ = left == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=';
    *out++ = '=';
  }
  return text;
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
  if (text.size() % 4 != 0) {
    throw Base64Error("length " + std::to_string(text.size()) + " is not a multiple of 4",
                      text.size());
  }
  std::vector<std::uint8_t> bytes;
  if (text.empty()) return bytes;
  std::size_t last = text.size() - 4;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < last; i += 4) {
    std::uint32_t group = (Sextet(text, i) << 18) | (Sextet(text, i + 1) << 12) |
                          (Sextet(text, i + 2) << 6) | Sextet(text, i + 3);
    bytes.push_back(static_cast<std::uint8_t>(group >> 16));
    bytes.push_back(static_cast<std::uint8_t>(group >> 8));
    bytes.push_back(static_cast<std::uint8_t>(group));
  }
  // The last group may end in "=" or "==".
  std::size_t pads = text[last + 3] != '=' ? 0 : text[last + 2] != '=' ? 1 : 2;
  // Padding in a wrong place reaches Sextet and is refused: in "TQ=A" the last character is not
  // '=', so `pads` is 0 and the third character fails.
  std::uint32_t group = (Sextet(text, last) << 18) | (Sextet(text, last + 1) << 12);
  if (pads < 2) group |= Sextet(text, last + 2) << 6;
  if (pads < 1) group |= Sextet(text, last + 3);
  bytes.push_back(static_cast<std::uint8_t>(group >> 16));
  if (pads < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
  if (pads < 1) bytes.push_back(static_cast<std::uint8_t>(group));
  // Keeps two texts from decoding to the same byte through stray bits: "TQ==" is 4D, while "TR=="
  // leaves 0x1000 in the low 16 bits and throws with the offset of the R.
  std::uint32_t spare = pads == 2 ? group & 0xFFFF : pads == 1 ? group & 0xFF : 0;
  if (spare != 0) {
    throw Base64Error("the last character carries bits that padding leaves unused",
                      last + 3 - pads);
  }
  return bytes;
}

}  // namespace storage
