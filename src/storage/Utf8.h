#pragma once
// Utf8: the UTF-8 checks the record encoding needs. Strings in the stream are UTF-8; .NET
// replaces ill-formed bytes with U+FFFD when it reads them, and so does NrbfReader (through
// Sanitize), so every string of a decoded graph is well-formed. Pure functions, any thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace storage {

class Utf8 {
 public:
  // Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
  static bool IsValid(std::string_view text);

  // `text` with every maximal ill-formed subsequence replaced by U+FFFD.
  static std::string Sanitize(std::string_view text);

  // Number of bytes of the sequence that `lead` starts (1 to 4), or 0 if it cannot start one.
  static std::size_t SequenceLength(std::uint8_t lead);

  // The code point of exactly one well-formed sequence, or nothing.
  static std::optional<char32_t> Decode(std::string_view sequence);

  // Appends the UTF-8 form of `codePoint`. REQUIRES: a scalar value (not a surrogate).
  static void Append(std::string& out, char32_t codePoint);

 private:
  // Length of the well-formed sequence at the start of `text`, or 0; `validPrefix` is set to the
  // length of the longest well-formed prefix of a sequence when it returns 0.
  static std::size_t Scan(std::string_view text, std::size_t& validPrefix);
};

}  // namespace storage
