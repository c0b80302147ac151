#pragma once
// NrbfEquivalence: whether two object graphs hold the same values with the same sharing, the
// sense in which reading what NrbfWriter wrote gives back the graph it was given.
//
// Two graphs are equivalent when a one-to-one pairing of their objects, arrays and strings
// exists under which paired nodes are equal: the same class (name, library, member names and
// types) and equivalent member values, or the same element type, shape and equivalent
// elements, or the same text; primitives must have the same type and the same bits (NaN equals
// the same NaN, 0.0 differs from -0.0). Value-type objects (see NrbfObject) have no identity:
// they are compared by content wherever they occur. Whether a link is weak or strong does not
// matter.
//
// Pure functions; the graphs are only read. Work is linear in the size of the graphs and
// needs no recursion, so cyclic and deep graphs are fine.

#include <string>

#include "storage/NrbfValue.h"

namespace storage {

class NrbfEquivalence {
 public:
  static bool Equivalent(const NrbfValue& a, const NrbfValue& b);

  // A description of the first difference found, with the path to it ("root.videoDatas._items
  // [2].name: "a" != "b""); empty when the graphs are equivalent.
  static std::string FirstDifference(const NrbfValue& a, const NrbfValue& b);
};

}  // namespace storage
