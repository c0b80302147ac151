/*
 * Keeps names and types in parallel vectors: Add appends to both, so one index serves either.
 * FindMember scans in insertion order, so a repeated name gives its first index.
 */
#include "storage/NrbfClass.h"

#include <utility>

namespace storage {

NrbfClass::NrbfClass(std::string name, std::string libraryName)
    : name_(std::move(name)), libraryName_(std::move(libraryName)) {}

NrbfClass& NrbfClass::Add(std::string memberName, NrbfMemberType type) {
  memberNames_.push_back(std::move(memberName));
  memberTypes_.push_back(std::move(type));
  return *this;
}

std::optional<std::size_t> NrbfClass::FindMember(std::string_view memberName) const {
  for (std::size_t i = 0; i < memberNames_.size(); ++i) {
    if (memberNames_[i] == memberName) return i;
  }
  return std::nullopt;
}

}  // namespace storage
