#pragma once
// NrbfArray: one array of a decoded graph: the declared type of its elements (NrbfMemberType),
// its shape, and its elements.
//
// Most arrays have one dimension and a lower bound of 0 (shape Single); their length is the
// number of elements. The stream also carries arrays with lower bounds (the Offset shapes),
// arrays of arrays (Jagged) and multi-dimensional arrays (Rectangular, with one length per
// dimension and the elements in row-major order); SetShape records those.
//
// Which record form an array takes follows from its shape and element type: a Single array of
// primitives, strings or objects has a compact record of its own; everything else (for example
// the `_items` array of a List<PlaylistData>, whose element type is Class PlaylistData) uses the
// general array record.
//
// Owner, threads: as NrbfObject. Failure: SetShape throws NrbfError for a shape that does not
// fit its type (a lower bound for a Single array, no lengths for a Rectangular one, ...).

#include <cstdint>
#include <memory>
#include <vector>

#include "storage/NrbfArrayType.h"
#include "storage/NrbfMemberType.h"
#include "storage/NrbfValue.h"

namespace storage {

class NrbfArray {
 public:
  explicit NrbfArray(NrbfMemberType elementType, std::vector<NrbfValue> elements = {});
  ~NrbfArray();
  NrbfArray(const NrbfArray&) = delete;
  NrbfArray& operator=(const NrbfArray&) = delete;

  static std::shared_ptr<NrbfArray> Make(NrbfMemberType elementType,
                                         std::vector<NrbfValue> elements = {}) {
    return std::make_shared<NrbfArray>(std::move(elementType), std::move(elements));
  }

  const NrbfMemberType& elementType() const { return elementType_; }

  std::vector<NrbfValue>& elements() { return elements_; }
  const std::vector<NrbfValue>& elements() const { return elements_; }
  std::size_t size() const { return elements_.size(); }

  // Shape. `lengths` is empty for the one-dimensional shapes (Single, Jagged, SingleOffset,
  // JaggedOffset), whose length is size(); `lowerBounds` is empty unless the shape is an
  // Offset one, then it has one entry per dimension.
  NrbfArrayType arrayType() const { return arrayType_; }
  const std::vector<std::int32_t>& lengths() const { return lengths_; }
  const std::vector<std::int32_t>& lowerBounds() const { return lowerBounds_; }
  std::size_t rank() const { return lengths_.empty() ? 1 : lengths_.size(); }
  void SetShape(NrbfArrayType type, std::vector<std::int32_t> lengths,
                std::vector<std::int32_t> lowerBounds);

 private:
  NrbfMemberType elementType_;
  NrbfArrayType arrayType_ = NrbfArrayType::Single;
  std::vector<std::int32_t> lengths_;
  std::vector<std::int32_t> lowerBounds_;
  std::vector<NrbfValue> elements_;
};

}  // namespace storage
