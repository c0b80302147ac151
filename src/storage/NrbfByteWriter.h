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
#include <memory>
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

  // The bytes written so far, in one buffer; the writer starts over empty.
  std::vector<std::uint8_t> Take();

 private:
  // The stream is written into chunks that are never moved or zeroed as it grows, and copied
  // once into the buffer Take returns.
  struct Chunk {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t used = 0;
  };
  static constexpr std::size_t kChunkSize = std::size_t{1} << 16;

  // Room for `count` more bytes at the end.
  std::uint8_t* Extend(std::size_t count) {
    if (static_cast<std::size_t>(end_ - next_) < count) NewChunk(count);
    std::uint8_t* at = next_;
    next_ += count;
    return at;
  }
  void NewChunk(std::size_t count);
  template <typename T>
  void WriteLittle(T value) {
    std::memcpy(Extend(sizeof(T)), &value, sizeof(T));
  }

  std::vector<Chunk> chunks_;  // the last one is being written, from next_ up to end_
  std::uint8_t* next_ = nullptr;
  std::uint8_t* end_ = nullptr;
};

}  // namespace storage
