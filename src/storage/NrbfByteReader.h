#pragma once
// NrbfByteReader: reads the little-endian fields of a stream from a byte span: integers,
// length-prefixed strings (7-bit encoded length, UTF-8 text) and primitive values of every
// primitive type. Used by NrbfReader; does not own the bytes, which must outlive it. One
// reader serves one thread.
//
// Failure: every read that would pass the end, and every malformed field (a length prefix of
// more than 5 bytes or beyond 2^31-1, a Char that is not one UTF-8 character, a DateTime beyond
// DateTime.MaxValue, a Decimal that is not decimal text), throws NrbfError with the offset of
// the field.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "storage/NrbfError.h"
#include "storage/NrbfPrimitiveType.h"
#include "storage/NrbfValue.h"

namespace storage {

class NrbfByteReader {
 public:
  explicit NrbfByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t offset() const { return offset_; }
  std::size_t remaining() const { return bytes_.size() - offset_; }

  std::uint8_t ReadByte() { return ReadLittle<std::uint8_t>(); }
  std::int32_t ReadInt32() { return ReadLittle<std::int32_t>(); }
  std::int64_t ReadInt64() { return ReadLittle<std::int64_t>(); }
  double ReadDouble() { return ReadLittle<double>(); }
  // A length-prefixed string; ill-formed UTF-8 is replaced by U+FFFD, as .NET does.
  std::string ReadString();
  // The bytes of a length-prefixed string as they are (not checked as UTF-8); they stay valid
  // as long as the input does.
  std::string_view ReadStringBytes();
  // The raw (untyped) value of a primitive. REQUIRES: IsValuePrimitive(type).
  NrbfValue ReadPrimitive(NrbfPrimitiveType type);

  // Throws NrbfError about the field at `offset` (default: the current position).
  [[noreturn]] void Fail(const std::string& what) const { throw NrbfError(what, offset_); }
  [[noreturn]] static void FailAt(std::size_t offset, const std::string& what) {
    throw NrbfError(what, offset);
  }

  // Fewest bytes a raw value of `type` takes.
  static std::size_t MinimumSize(NrbfPrimitiveType type);

  // Throws, naming the count field at `countOffset`, unless `count` items of at least
  // `itemSize` bytes each fit in the bytes left.
  void RequireItems(std::uint64_t count, std::size_t itemSize, const char* what,
                    std::size_t countOffset) const;

 private:
  template <typename T>
  T ReadLittle() {
    if (remaining() < sizeof(T)) FailShort(sizeof(T));
    T value;
    std::memcpy(&value, bytes_.data() + offset_, sizeof(T));
    offset_ += sizeof(T);
    return value;
  }
  [[noreturn]] void FailShort(std::size_t size) const;
  std::size_t ReadLength();
  NrbfValue ReadChar();

  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
};

}  // namespace storage
