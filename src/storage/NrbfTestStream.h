/*
 * Appends encoded fields to one growing byte vector and returns the stream itself from the append
 * calls, so records chain in the order they are spelled. Nothing checks that the fields fit
 * together, so a test can leave out, repeat or reorder them to build a malformed stream.
 */
#pragma once
// NrbfTestStream: builds stream bytes field by field for the storage tests, so that a test
// spells out the records it feeds the reader. Test code only.
//
//   NrbfTestStream s;
//   s.Header(1).Record(NrbfRecordType::BinaryObjectString).Int32(1).String("hi").End();

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "storage/NrbfRecordType.h"

namespace storage {

class NrbfTestStream {
 public:
  NrbfTestStream& Byte(std::uint8_t value) {
    bytes_.push_back(value);
    return *this;
  }
  NrbfTestStream& Bytes(std::initializer_list<std::uint8_t> values) {
    bytes_.insert(bytes_.end(), values);
    return *this;
  }
  NrbfTestStream& Int32(std::int32_t value) { return Little(value); }
  // Copies the value's memory as it lies, so the bytes come out little-endian on a little-endian
  // host; there Int32(258) appends 02 01 00 00.
  template <typename T>
  NrbfTestStream& Little(T value) {
    std::uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes_.insert(bytes_.end(), raw, raw + sizeof(T));
    return *this;
  }
  // Length-prefixed string with a minimal 7-bit length.
  NrbfTestStream& String(std::string_view text) {
    std::size_t length = text.size();
    // The body runs at least once, so an empty text still gets its length byte, 00. A length of
    // 200 gives C8 01: the low seven bits 48 with the continue bit set, then the remaining 1.
    do {
      std::uint8_t byte = length & 0x7F;
      length >>= 7;
      bytes_.push_back(length != 0 ? byte | 0x80 : byte);
    } while (length != 0);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  // Appends the type byte alone; the caller must add the record's fields in order.
  NrbfTestStream& Record(NrbfRecordType type) { return Byte(static_cast<std::uint8_t>(type)); }

  // Common records.
  NrbfTestStream& Header(std::int32_t rootId) {
    // After the root id come header id -1 and version 1.0.
    return Record(NrbfRecordType::SerializedStreamHeader).Int32(rootId).Int32(-1).Int32(1).Int32(0);
  }
  NrbfTestStream& Library(std::int32_t id, std::string_view name) {
    return Record(NrbfRecordType::BinaryLibrary).Int32(id).String(name);
  }
  NrbfTestStream& Text(std::int32_t id, std::string_view text) {
    return Record(NrbfRecordType::BinaryObjectString).Int32(id).String(text);
  }
  NrbfTestStream& Reference(std::int32_t id) {
    return Record(NrbfRecordType::MemberReference).Int32(id);
  }
  NrbfTestStream& Null() { return Record(NrbfRecordType::ObjectNull); }
  NrbfTestStream& End() { return Record(NrbfRecordType::MessageEnd); }

  // Refers to the stream's own buffer: later appends show through it, and it must not outlive the
  // stream.
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace storage
