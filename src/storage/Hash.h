#pragma once
// Hash: the MD5 digest the app uses for cache keys and the phone fingerprint.
//
// MD5 reads the ASCII encoding of the text: every character outside ASCII
// (each UTF-8 sequence of a code point above U+007F, and each ill-formed run
// of bytes) counts as one "?". So texts that differ only there share a digest.
// The digest is written as 32 hex digits, upper case, two per byte in byte
// order. IsMD5 is true for a text that is exactly 32 hex digits of either
// case, optionally followed by one line feed (the pattern
// "^[0-9a-fA-F]{32}$", whose "$" also matches before a final line feed).
//
// Pure functions (OpenSSL EVP for the digest); any thread.
// Failure: std::runtime_error when OpenSSL cannot compute the digest.

#include <string>
#include <string_view>

namespace storage {

class Hash {
 public:
  static std::string MD5(std::string_view input);
  static bool IsMD5(std::string_view input);

  // The bytes MD5 digests: `input` with each character outside ASCII as "?".
  static std::string AsciiBytes(std::string_view input);
};

}  // namespace storage
