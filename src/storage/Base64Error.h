#pragma once
// Base64Error: what Base64::Decode throws for text that is not Base64, with the offset of the
// character where decoding stopped. Callers that load stored records catch it and fall back
// to a fresh default record.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace storage {

class Base64Error : public std::runtime_error {
 public:
  Base64Error(const std::string& what, std::size_t offset);

  // Offset of the offending character in the text.
  std::size_t offset() const { return offset_; }

 private:
  std::size_t offset_ = 0;
};

}  // namespace storage
