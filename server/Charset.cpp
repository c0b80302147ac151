/*
 * Converts through ICU in two passes, one to measure the output and one to fill it.
 */
#include "server/Charset.h"

#include <unicode/ucnv.h>

namespace devserver {

bool Charset::IsKnown(const std::string& name) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(name.c_str(), &status);
  if (converter != nullptr) ucnv_close(converter);
  return U_SUCCESS(status);
}

std::optional<std::string> Charset::FromUtf8(std::string_view text, const std::string& name) {
  // Empty text would measure as zero bytes without the overflow status awaited below, so only the
  // name is checked.
  if (text.empty()) return IsKnown(name) ? std::optional<std::string>("") : std::nullopt;
  const auto length = static_cast<int32_t>(text.size());
  UErrorCode status = U_ZERO_ERROR;
  const int32_t needed =
      ucnv_convert(name.c_str(), "UTF-8", nullptr, 0, text.data(), length, &status);
  // Overflow is the expected status with no buffer; an unknown name gives another.
  if (status != U_BUFFER_OVERFLOW_ERROR) return std::nullopt;
  std::string out(static_cast<size_t>(needed), '\0');
  status = U_ZERO_ERROR;
  ucnv_convert(name.c_str(), "UTF-8", out.data(), needed, text.data(), length, &status);
  if (U_FAILURE(status)) return std::nullopt;
  return out;
}

}  // namespace devserver
