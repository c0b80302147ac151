#pragma once
// NrbfByteWriter: appends the little-endian fields of a stream to a byte buffer: integers,
// length-prefixed strings and primitive values. Used by NrbfWriter; owns its buffer until
// Take hands it over. One writer serves one thread.
//
// Failure: a string that is not well-formed UTF-8, a Char that is a surrogate or beyond the
// Basic Multilingual Plane, an invalid Decimal text or a DateTime beyond DateTime.MaxValue
// throws NrbfError (the stream could not carry it, or .NET could not read it back).

#include <cstdint>
#include <string_view>
#include <vector>

#include "storage/NrbfValue.h"

namespace storage {

class NrbfByteWriter {
 public:
  void WriteByte(std::uint8_t value) { bytes_.push_back(value); }
  void WriteInt32(std::int32_t value);
  void WriteString(std::string_view text);
  // The raw (untyped) form of a primitive value. REQUIRES: value.kind() is Primitive.
  void WritePrimitive(const NrbfValue& value);

  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  template <typename T>
  void WriteLittle(T value);

  std::vector<std::uint8_t> bytes_;
};

}  // namespace storage
