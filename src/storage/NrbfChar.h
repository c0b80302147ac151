#pragma once
// NrbfChar: a .NET Char value, one UTF-16 code unit that is not a surrogate (the stream stores
// it as the UTF-8 bytes of that character, so a lone surrogate cannot be stored).

namespace storage {

struct NrbfChar {
  char32_t value = 0;

  friend bool operator==(const NrbfChar&, const NrbfChar&) = default;
};

}  // namespace storage
