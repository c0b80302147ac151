/*
 * Computes MD5 digests as hex text and checks whether a text has that shape. MD5 first passes its
 * input through AsciiBytes, so it digests the reduced bytes and not the UTF-8 text.
 */
#include "storage/Hash.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "storage/Utf8.h"

namespace storage {
namespace {

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

std::string Hash::AsciiBytes(std::string_view input) {
  // After Sanitize every character is one well-formed sequence (an ill-formed
  // run became one U+FFFD), so each lead byte above 0x7F is one character.
  const std::string text = Utf8::Sanitize(input);
  std::string bytes;
  bytes.reserve(text.size());
  for (unsigned char c : text) {
    if (c < 0x80) {
      bytes += static_cast<char>(c);
    } else if ((c & 0xC0) != 0x80) {
      // Only a lead byte gets here; continuation bytes (10xxxxxx) add nothing. For "ş", C5 9F, the
      // first byte gives "?" and the second is dropped.
      bytes += '?';
    }
  }
  return bytes;
}

std::string Hash::MD5(std::string_view input) {
  const std::string bytes = AsciiBytes(input);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) {
    throw std::runtime_error("MD5: the digest could not be computed");
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(2 * length);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first, so byte 0xD4 becomes "D4".
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0xF];
  }
  return hex;
}

bool Hash::IsMD5(std::string_view input) {
  // Drops one line feed at most: 32 digits and two line feeds make 34 bytes and fail the length
  // check.
  if (input.size() == 33 && input.back() == '\n') input.remove_suffix(1);
  if (input.size() != 32) return false;
  for (char c : input) {
    if (!IsHexDigit(c)) return false;
  }
  return true;
}

}  // namespace storage
