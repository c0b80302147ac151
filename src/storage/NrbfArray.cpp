/*
 * Takes over an element type and an element list, and checks a shape as a whole before storing it.
 * SetShape runs both checks ahead of the first assignment, so a shape that throws leaves the
 * earlier one in place.
 */
#include "storage/NrbfArray.h"

#include <string>
#include <utility>

#include "storage/NrbfRelease.h"

namespace storage {

NrbfArray::NrbfArray(NrbfMemberType elementType, std::vector<NrbfValue> elements)
    : elementType_(std::move(elementType)), elements_(std::move(elements)) {}

NrbfArray::~NrbfArray() {
  NrbfRelease::Values(elements_);
}

void NrbfArray::SetShape(NrbfArrayType type, std::vector<std::int32_t> lengths,
                         std::vector<std::int32_t> lowerBounds) {
  std::string shape(NrbfArrayTypeName(type));
  if (IsRectangular(type) == lengths.empty()) {
    throw NrbfError(shape + " arrays " +
                    (lengths.empty() ? "need one length per dimension"
                                     : "take their length from their elements"));
  }
  std::size_t rank = lengths.empty() ? 1 : lengths.size();
  // RectangularOffset with lengths {2, 3} has rank 2 and needs two lower bounds; Jagged has rank 1
  // but needs none.
  std::size_t bounds = HasLowerBounds(type) ? rank : 0;
  if (lowerBounds.size() != bounds) {
    throw NrbfError(shape + " arrays need " + std::to_string(bounds) + " lower bounds, not " +
                    std::to_string(lowerBounds.size()));
  }
  arrayType_ = type;
  lengths_ = std::move(lengths);
  lowerBounds_ = std::move(lowerBounds);
}

}  // namespace storage
