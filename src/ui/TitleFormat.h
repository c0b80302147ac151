#pragma once
// TitleFormat: the transformation of a message box title into the form the
// title font draws: upper-cased with the culture-independent mapping of one
// character to one character ("ı" and "i" both give "I", "ß" stays), accents
// removed (decomposed, non-spacing marks dropped), wrapped in "<" and ">", and
// spaces shown as "=". "Şifre sıfırlama" gives "<SIFRE=SIFIRLAMA>".
//
// A pure function; any thread may call it. Input that is not valid UTF-8 is
// repaired as ICU converts it: each maximal ill-formed sequence (a stray byte
// such as "\xFF", a sequence cut short) becomes one U+FFFD, so every input
// gives a valid UTF-8 result. Throws std::runtime_error only when ICU's
// normalization data cannot be loaded.

#include <string>
#include <string_view>

namespace ui {

class TitleFormat {
 public:
  // UTF-8 in, UTF-8 out.
  static std::string FormatTitleText(std::string_view utf8);
};

}  // namespace ui
