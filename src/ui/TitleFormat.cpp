#include "ui/TitleFormat.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <stdexcept>

namespace ui {
namespace {

// Simple (one to one) upper-case mapping of each code point, independent of
// any locale: unlike full case mapping it never changes the length.
icu::UnicodeString UpperCaseEachCharacter(const icu::UnicodeString& text) {
  icu::UnicodeString upper;
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    upper.append(static_cast<UChar32>(u_toupper(text.char32At(i))));
  }
  return upper;
}

icu::UnicodeString Decompose(const icu::UnicodeString& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  if (U_FAILURE(status)) {
    throw std::runtime_error(std::string("no Unicode decomposition data: ") + u_errorName(status));
  }
  icu::UnicodeString decomposed = nfd->normalize(text, status);
  if (U_FAILURE(status)) {
    throw std::runtime_error(std::string("Unicode decomposition failed: ") + u_errorName(status));
  }
  return decomposed;
}

icu::UnicodeString WithoutNonSpacingMarks(const icu::UnicodeString& text) {
  icu::UnicodeString kept;
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    const UChar32 c = text.char32At(i);
    if (u_charType(c) != U_NON_SPACING_MARK) kept.append(c);
  }
  return kept;
}

}  // namespace

std::string TitleFormat::FormatTitleText(std::string_view utf8) {
  // fromUTF8 replaces ill-formed sequences with U+FFFD.
  const icu::UnicodeString source = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  icu::UnicodeString title = WithoutNonSpacingMarks(Decompose(UpperCaseEachCharacter(source)));
  title.insert(0, u'<');
  title.append(u'>');
  title.findAndReplace(icu::UnicodeString(u' '), icu::UnicodeString(u'='));
  // Upper-casing already maps "ı"; kept so that the result never holds one.
  title.findAndReplace(icu::UnicodeString(u'\u0131'), icu::UnicodeString(u'I'));
  std::string result;
  title.toUTF8String(result);
  return result;
}

}  // namespace ui
