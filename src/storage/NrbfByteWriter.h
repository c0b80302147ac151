#pragma once
// NrbfByteWriter: appends the little-endian fields of a stream to a byte buffer: integers,
// length-prefixed strings and primitive values. Used by NrbfWriter; owns its buffer until
// Take hands it over. One writer serves one thread.
//
// Failure: a string that is not well-formed UTF-8, a Char that is a surrogate or beyond the
// Basic Multilingual Plane, an invalid Decimal text or a DateTime beyond DateTime.MaxValue
// throws NrbfError (the stream could not carry it, or .NET could not read it back).

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "storage/NrbfValue.h"

namespace storage {

class NrbfByteWriter {
 public:
  void WriteByte(std::uint8_t value) { *Extend(1) = value; }
  void WriteInt32(std::int32_t value) { WriteLittle(value); }
  void WriteString(std::string_view text);
  // The raw (untyped) form of a primitive value. REQUIRES: value.kind() is Primitive.
  void WritePrimitive(const NrbfValue& value);
  // The raw forms of the primitives the app's records hold.
  void WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }
  void WriteInt64(std::int64_t value) { WriteLittle(value); }
  void WriteDouble(double value) { WriteLittle(value); }
  void WriteDateTime(NrbfDateTime value);

  std::vector<std::uint8_t> Take() {
    bytes_.resize(size_);
    size_ = 0;
    return std::move(bytes_);
  }

 private:
  // Room for `count` more bytes at the end, growing the buffer geometrically; the bytes up to
  // size_ are the stream so far.
  std::uint8_t* Extend(std::size_t count) {
    if (bytes_.size() - size_ < count) Grow(count);
    std::uint8_t* at = bytes_.data() + size_;
    size_ += count;
    return at;
  }
  void Grow(std::size_t count);
  template <typename T>
  void WriteLittle(T value) {
    std::memcpy(Extend(sizeof(T)), &value, sizeof(T));
  }

  std::vector<std::uint8_t> bytes_;
  std::size_t size_ = 0;
};

}  // namespace storage
