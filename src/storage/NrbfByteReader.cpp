/*
 * Decodes fields from a byte span by checking that enough bytes are left, copying them out and
 * then moving offset_ forward. Strings first pass through ReadLength and come back as a view of
 * the input or as a sanitized copy, while ReadPrimitive picks the decoder for a type code. Methods
 * that check a value after reading it save the start offset, so that the error points at the field
 * and not behind it.
 */
#include "storage/NrbfByteReader.h"

#include <bit>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>

#include "storage/Utf8.h"

namespace storage {

static_assert(std::endian::native == std::endian::little,
              "the stream is little-endian; this reader copies fields as they are");

void NrbfByteReader::FailShort(std::size_t size) const {
  Fail("stream ends inside a " + std::to_string(size) + "-byte field");
}

void NrbfByteReader::RequireItems(std::uint64_t count, std::size_t itemSize, const char* what,
                                  std::size_t countOffset) const {
  // Dividing the bytes left avoids the overflow that count * itemSize could have with a huge
  // count. With 10 bytes left and 4-byte items, 10 / 4 is 2, so a count of 3 fails. itemSize must
  // not be 0.
  if (count > remaining() / itemSize) {
    FailAt(countOffset, std::string(what) + " " + std::to_string(count) +
                            " needs more bytes than the " + std::to_string(remaining()) + " left");
  }
}

std::size_t NrbfByteReader::ReadLength() {
  std::size_t start = offset_;
  // Each byte adds 7 bits, lowest group first, and a set high bit means that another byte follows:
  // 0xAC 0x02 gives 44 + (2 << 7) = 300. Five groups make 35 bits, so the sum needs a 64-bit type
  // for the range test to see a value that is too large.
  std::uint64_t length = 0;
  for (int i = 0; i < 5; ++i) {
    std::uint8_t byte = ReadByte();
    length |= std::uint64_t{byte & 0x7Fu} << (7 * i);
    if ((byte & 0x80) == 0) {
      if (length > std::numeric_limits<std::int32_t>::max()) {
        FailAt(start, "string length beyond 2^31-1");
      }
      return static_cast<std::size_t>(length);
    }
  }
  FailAt(start, "string length prefix longer than 5 bytes");
}

std::string_view NrbfByteReader::ReadStringBytes() {
  std::size_t start = offset_;
  std::size_t length = ReadLength();
  if (length > remaining()) {
    FailAt(start, "string of " + std::to_string(length) + " bytes but only " +
                      std::to_string(remaining()) + " left");
  }
  std::string_view text(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
  offset_ += length;
  return text;
}

std::string NrbfByteReader::ReadString() {
  return Utf8::Sanitize(ReadStringBytes());
}

NrbfValue NrbfByteReader::ReadChar() {
  if (remaining() == 0) Fail("stream ends inside a Char");
  // Only peeks at the lead byte: offset_ stays put until the whole sequence has decoded, so each
  // Fail here reports the start of the Char.
  std::size_t length = Utf8::SequenceLength(bytes_[offset_]);
  // A .NET Char is one UTF-16 unit, so its UTF-8 form has at most 3 bytes.
  if (length == 0 || length > 3) Fail("Char is not the UTF-8 form of one UTF-16 character");
  if (length > remaining()) Fail("stream ends inside a Char");
  std::string_view sequence(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
  std::optional<char32_t> code = Utf8::Decode(sequence);
  if (!code) Fail("Char is not well-formed UTF-8");
  offset_ += length;
  return NrbfValue::Char(*code);
}

std::size_t NrbfByteReader::MinimumSize(NrbfPrimitiveType type) {
  switch (type) {
    case NrbfPrimitiveType::Int16:
    case NrbfPrimitiveType::UInt16:
      return 2;
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::UInt32:
    case NrbfPrimitiveType::Single:
      return 4;
    case NrbfPrimitiveType::Int64:
    case NrbfPrimitiveType::UInt64:
    case NrbfPrimitiveType::Double:
    case NrbfPrimitiveType::TimeSpan:
    case NrbfPrimitiveType::DateTime:
      return 8;
    case NrbfPrimitiveType::Decimal:
      return 2;  // length byte and one digit
    default:
      // Covers the one-byte types and also Char, whose shortest form is one byte.
      return 1;
  }
}

NrbfValue NrbfByteReader::ReadPrimitive(NrbfPrimitiveType type) {
  switch (type) {
    case NrbfPrimitiveType::Boolean: {
      std::uint8_t byte = ReadByte();
      // Any nonzero byte reads as true, so a 2 in the input does not survive as a 2.
      return NrbfValue::Boolean(byte != 0);
    }
    case NrbfPrimitiveType::Byte:
      return NrbfValue::Byte(ReadByte());
    case NrbfPrimitiveType::Char:
      return ReadChar();
    case NrbfPrimitiveType::Decimal: {
      std::size_t start = offset_;
      std::string text = ReadString();
      if (!NrbfDecimal::IsValidText(text)) FailAt(start, "Decimal text '" + text + "' is invalid");
      return NrbfValue::Decimal(std::move(text));
    }
    case NrbfPrimitiveType::Double:
      return NrbfValue::Double(ReadLittle<double>());
    case NrbfPrimitiveType::Int16:
      return NrbfValue::Int16(ReadLittle<std::int16_t>());
    case NrbfPrimitiveType::Int32:
      return NrbfValue::Int32(ReadLittle<std::int32_t>());
    case NrbfPrimitiveType::Int64:
      return NrbfValue::Int64(ReadLittle<std::int64_t>());
    case NrbfPrimitiveType::SByte:
      return NrbfValue::SByte(ReadLittle<std::int8_t>());
    case NrbfPrimitiveType::Single:
      return NrbfValue::Single(ReadLittle<float>());
    case NrbfPrimitiveType::TimeSpan:
      return NrbfValue::TimeSpan(ReadLittle<std::int64_t>());
    case NrbfPrimitiveType::DateTime: {
      std::size_t start = offset_;
      NrbfDateTime value{ReadLittle<std::uint64_t>()};
      if (!value.IsValid()) FailAt(start, "DateTime ticks beyond DateTime.MaxValue");
      return NrbfValue::DateTime(value);
    }
    case NrbfPrimitiveType::UInt16:
      return NrbfValue::UInt16(ReadLittle<std::uint16_t>());
    case NrbfPrimitiveType::UInt32:
      return NrbfValue::UInt32(ReadLittle<std::uint32_t>());
    case NrbfPrimitiveType::UInt64:
      return NrbfValue::UInt64(ReadLittle<std::uint64_t>());
    case NrbfPrimitiveType::None:
    case NrbfPrimitiveType::Null:
    case NrbfPrimitiveType::String:
      break;
  }
  // None, Null and String reach this point, as does a code outside the enum.
  Fail("primitive type code " + std::to_string(static_cast<int>(type)) + " has no value");
}

}  // namespace storage
