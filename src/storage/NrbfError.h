#pragma once
// NrbfError: the one error the record-encoding layer throws.
//
// Thrown by NrbfReader for bytes that are not a valid stream (with the byte offset where reading
// stopped), by NrbfWriter for graphs that cannot be written, and by the graph model for misuse
// (a member name that does not exist, a value of another kind than asked for). Callers that
// load stored records catch it and fall back to a fresh default record.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace storage {

class NrbfError : public std::runtime_error {
 public:
  static constexpr std::size_t kNoOffset = static_cast<std::size_t>(-1);

  // `what` says what is wrong; `offset` is the byte offset in the stream, when there is one.
  explicit NrbfError(const std::string& what, std::size_t offset = kNoOffset);

  // Byte offset in the stream where the fault was found, or kNoOffset.
  std::size_t offset() const { return offset_; }

 private:
  std::size_t offset_ = kNoOffset;
};

}  // namespace storage
