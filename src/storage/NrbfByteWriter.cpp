/*
 * Collects fields in a chain of heap chunks and joins them in Take. Writes go through Extend,
 * which calls NewChunk when the current chunk lacks room; next_ and end_ bound the free part of
 * the last chunk. Values are checked before their first byte is written, so a rejected string,
 * Char, Decimal or DateTime leaves nothing half written.
 */
#include "storage/NrbfByteWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <variant>

#include "storage/Utf8.h"

namespace storage {

static_assert(std::endian::native == std::endian::little,
              "the stream is little-endian; this writer copies fields as they are");

// Closes the current chunk and opens another. The bytes of one Extend call must be contiguous, so
// the old chunk's tail stays unused, and a request above kChunkSize gets a chunk of exactly its
// own size, such as 200,000 bytes for a text of that length.
void NrbfByteWriter::NewChunk(std::size_t count) {
  if (!chunks_.empty())
    chunks_.back().used = static_cast<std::size_t>(next_ - chunks_.back().bytes.get());
  const std::size_t size = std::max(kChunkSize, count);
  // Not value-initialised: every byte handed out is written before it is read.
  chunks_.push_back(Chunk{std::unique_ptr<std::uint8_t[]>(new std::uint8_t[size]), 0});
  next_ = chunks_.back().bytes.get();
  end_ = next_ + size;
}

std::vector<std::uint8_t> NrbfByteWriter::Take() {
  if (!chunks_.empty())
    chunks_.back().used = static_cast<std::size_t>(next_ - chunks_.back().bytes.get());
  std::size_t total = 0;
  for (const Chunk& chunk : chunks_)
    total += chunk.used;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(total);
  for (const Chunk& chunk : chunks_)
    bytes.insert(bytes.end(), chunk.bytes.get(), chunk.bytes.get() + chunk.used);
  chunks_.clear();
  // With both pointers null the free room is 0, so the next write opens a new chunk.
  next_ = nullptr;
  end_ = nullptr;
  return bytes;
}

void NrbfByteWriter::WriteDateTime(NrbfDateTime value) {
  if (!value.IsValid()) throw NrbfError("DateTime ticks beyond DateTime.MaxValue");
  WriteLittle(value.raw);
}

void NrbfByteWriter::WriteString(std::string_view text) {
  if (!Utf8::IsValid(text)) throw NrbfError("string is not well-formed UTF-8");
  if (text.size() > 0x7FFF'FFFFu) throw NrbfError("string longer than 2^31-1 bytes");
  std::size_t length = text.size();
  // A do loop, because an empty string still needs its one length byte, 0.
  do {
    std::uint8_t byte = length & 0x7F;
    length >>= 7;
    if (length != 0) byte |= 0x80;
    WriteByte(byte);
  } while (length != 0);
  // An empty view may hold a null pointer, which memcpy does not allow even for zero bytes.
  if (!text.empty()) std::memcpy(Extend(text.size()), text.data(), text.size());
}

void NrbfByteWriter::WritePrimitive(const NrbfValue& value) {
  std::visit(
      [this, &value](const auto& primitive) {
        using T = std::decay_t<decltype(primitive)>;
        if constexpr (std::is_same_v<T, bool>) {
          WriteByte(primitive ? 1 : 0);
        } else if constexpr (std::is_arithmetic_v<T>) {
          WriteLittle(primitive);
        } else if constexpr (std::is_same_v<T, NrbfChar>) {
          char32_t code = primitive.value;
          if (code >= 0x10000 || (code >= 0xD800 && code <= 0xDFFF)) {
            throw NrbfError("Char with code point " +
                            std::to_string(static_cast<std::uint32_t>(code)) +
                            " is not one UTF-16 character");
          }
          // No length prefix goes out: a reader gets the size from the lead byte, as with U+20AC,
          // which takes three bytes.
          std::string text;
          Utf8::Append(text, code);
          std::memcpy(Extend(text.size()), text.data(), text.size());
        } else if constexpr (std::is_same_v<T, NrbfDecimal>) {
          if (!NrbfDecimal::IsValidText(primitive.text)) {
            throw NrbfError("Decimal text '" + primitive.text + "' is invalid");
          }
          WriteString(primitive.text);
        } else if constexpr (std::is_same_v<T, NrbfTimeSpan>) {
          WriteLittle(primitive.ticks);
        } else if constexpr (std::is_same_v<T, NrbfDateTime>) {
          WriteDateTime(primitive);
        } else {
          throw NrbfError("a " + value.Describe() + " value is not a primitive");
        }
      },
      value.data());
}

}  // namespace storage
