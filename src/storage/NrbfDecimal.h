#pragma once
// NrbfDecimal: a .NET Decimal value in the text form the stream stores: an optional "-", one or
// more digits, and optionally "." followed by one or more digits, within the Decimal range
// (at most 79228162514264337593543950335 in magnitude). The text is kept as read, so
// "1.50" stays "1.50".

#include <string>
#include <string_view>

namespace storage {

struct NrbfDecimal {
  std::string text;

  // Whether `text` has the form above and its integral part is within the Decimal range.
  static bool IsValidText(std::string_view text);

  friend bool operator==(const NrbfDecimal&, const NrbfDecimal&) = default;
};

}  // namespace storage
