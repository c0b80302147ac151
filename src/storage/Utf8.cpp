/*
 * Checks, repairs, reads and writes UTF-8. Scan examines one sequence and reports how much of it
 * was well formed; Sanitize uses that to replace broken parts, and Decode to accept exactly one
 * character. IsValid applies the same rules to a whole text at higher speed, so a change to the
 * rules has to be made in both.
 */
#include "storage/Utf8.h"

#include <bit>
#include <cstring>

namespace storage {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The allowed range of the second byte of a sequence, by lead byte (Unicode table 3-7).
void SecondByteRange(std::uint8_t lead, std::uint8_t& low, std::uint8_t& high) {
  low = 0x80;
  high = 0xBF;
  // After E0 a lower byte would be an overlong form, after ED a higher one would encode a
  // surrogate, after F0 a lower one is overlong again, and after F4 a higher one would pass
  // U+10FFFF.
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
}

}  // namespace

std::size_t Utf8::SequenceLength(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  // C0 and C1 could only start overlong forms, so they give 0, as do continuation bytes and
  // anything above F4.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The text must not be empty, as its first byte is read unchecked. On failure validPrefix counts
// the bytes that still fitted: 2 for E2 82 followed by "A", 0 for a byte that cannot lead.
std::size_t Utf8::Scan(std::string_view text, std::size_t& validPrefix) {
  validPrefix = 0;
  auto lead = static_cast<std::uint8_t>(text[0]);
  std::size_t length = SequenceLength(lead);
  if (length == 0) return 0;
  validPrefix = 1;
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= text.size()) return 0;
    auto byte = static_cast<std::uint8_t>(text[i]);
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (i == 1) SecondByteRange(lead, low, high);
    if (byte < low || byte > high) return 0;
    validPrefix = i + 1;
  }
  return length;
}

namespace {

bool IsContinuation(std::uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

// The same rules as Scan (Unicode table 3-7), unrolled: this runs over every string written.
bool Utf8::IsValid(std::string_view text) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const std::size_t size = text.size();
  std::size_t position = 0;
  while (position < size) {
    // Eight ASCII bytes at a time: most stored text is ASCII for long stretches.
    if (size - position >= 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes + position, 8);
      const std::uint64_t high = word & 0x8080'8080'8080'8080ULL;
      if (high == 0) {
        position += 8;
        continue;
      }
      // Counts from the low end of the word, which is the first byte in memory on a little-endian
      // machine. If the third byte is the first non-ASCII one, its top bit is bit 23, and 23 / 8
      // skips 2 bytes.
      position += static_cast<std::size_t>(std::countr_zero(high)) / 8;  // the ASCII before it
    }
    const std::uint8_t lead = bytes[position];
    if (lead < 0x80) {
      ++position;
      continue;
    }
    // Two-byte sequences (all of Turkish beyond ASCII) first.
    if (lead >= 0xC2 && lead <= 0xDF) {
      if (size - position < 2 || !IsContinuation(bytes[position + 1])) return false;
      position += 2;
      continue;
    }
    const std::size_t length = SequenceLength(lead);
    // Comparing with the bytes left rules out a cut-off sequence before any later byte is read.
    if (length == 0 || size - position < length) return false;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    SecondByteRange(lead, low, high);
    const std::uint8_t second = bytes[position + 1];
    if (second < low || second > high) return false;
    for (std::size_t i = 2; i < length; ++i) {
      if (!IsContinuation(bytes[position + i])) return false;
    }
    position += length;
  }
  return true;
}

std::string Utf8::Sanitize(std::string_view text) {
  if (IsValid(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  std::size_t position = 0;
  while (position < text.size()) {
    std::size_t prefix = 0;
    std::size_t length = Scan(text.substr(position), prefix);
    if (length > 0) {
      out.append(text.substr(position, length));
      position += length;
    } else {
      out.append(kReplacement);
      // One replacement stands for the whole well-formed start of a broken sequence: E2 82 "A"
      // becomes U+FFFD and "A". At least one byte is consumed each time, so the loop ends.
      position += prefix == 0 ? 1 : prefix;
    }
  }
  return out;
}

std::optional<char32_t> Utf8::Decode(std::string_view sequence) {
  if (sequence.empty()) return std::nullopt;
  std::size_t prefix = 0;
  std::size_t length = Scan(sequence, prefix);
  // Trailing bytes after the first character are refused as well.
  if (length == 0 || length != sequence.size()) return std::nullopt;
  auto lead = static_cast<std::uint8_t>(sequence[0]);
  static constexpr std::uint8_t kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  // The mask, picked by length, keeps the payload bits of the lead. For E2 82 AC that is 2, then
  // 0x82, then 0x20AC.
  char32_t code = lead & kLeadMask[length];
  for (std::size_t i = 1; i < length; ++i) {
    code = (code << 6) | (static_cast<std::uint8_t>(sequence[i]) & 0x3F);
  }
  return code;
}

// Nothing is checked here, so the caller must pass a valid code point. U+011F takes the two-byte
// branch and gives C4 9F.
void Utf8::Append(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

}  // namespace storage
