/*
 * Validates decimal text by comparing digit strings, since the largest integral part has 29 digits
 * and would overflow a 64-bit integer.
 */
#include "storage/NrbfDecimal.h"

namespace storage {
namespace {

constexpr std::string_view kMaxIntegral = "79228162514264337593543950335";

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Compares digit strings without leading zeros as numbers.
bool WithinRange(std::string_view integral) {
  while (integral.size() > 1 && integral.front() == '0')
    integral.remove_prefix(1);
  // Without leading zeros the longer string is the larger number, and strings of equal length
  // compare as their numbers do. "000" has been cut to "0" here, not to nothing.
  if (integral.size() != kMaxIntegral.size()) return integral.size() < kMaxIntegral.size();
  return integral <= kMaxIntegral;
}

}  // namespace

bool NrbfDecimal::IsValidText(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  std::string_view integral = text;
  std::size_t point = text.find('.');
  if (point != std::string_view::npos) {
    integral = text.substr(0, point);
    if (!AllDigits(text.substr(point + 1))) return false;
  }
  return AllDigits(integral) && WithinRange(integral);
}

}  // namespace storage
