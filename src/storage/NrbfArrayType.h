#pragma once
// NrbfArrayType: the shape codes of general array records (BinaryArrayTypeEnumeration).
// Single and Jagged arrays have one dimension; the Offset forms add a lower bound per dimension;
// Rectangular arrays have one length per dimension and their elements in row-major order.

#include <cstdint>
#include <string_view>

namespace storage {

enum class NrbfArrayType : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

constexpr bool HasLowerBounds(NrbfArrayType type) {
  return type == NrbfArrayType::SingleOffset || type == NrbfArrayType::JaggedOffset ||
         type == NrbfArrayType::RectangularOffset;
}

constexpr bool IsRectangular(NrbfArrayType type) {
  return type == NrbfArrayType::Rectangular || type == NrbfArrayType::RectangularOffset;
}

constexpr std::string_view NrbfArrayTypeName(NrbfArrayType type) {
  switch (type) {
    case NrbfArrayType::Single:
      return "Single";
    case NrbfArrayType::Jagged:
      return "Jagged";
    case NrbfArrayType::Rectangular:
      return "Rectangular";
    case NrbfArrayType::SingleOffset:
      return "SingleOffset";
    case NrbfArrayType::JaggedOffset:
      return "JaggedOffset";
    case NrbfArrayType::RectangularOffset:
      return "RectangularOffset";
  }
  return "unknown";
}

}  // namespace storage
