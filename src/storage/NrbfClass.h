#pragma once
// NrbfClass: the metadata of a .NET class as the stream carries it: its full type name, its
// library (empty for classes of the .NET base library, which the stream writes without one) and
// its members in order, each with a name and an NrbfMemberType.
//
// Objects of one class share one NrbfClass through shared_ptr<const NrbfClass>, as objects
// written after the first refer to the first one's metadata in the stream. Build it once,
// then treat it as immutable: it is safe to share between threads once built.
//
// Failure: none beyond std::bad_alloc; looking a member up by name returns "not found".

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/NrbfMemberType.h"

namespace storage {

class NrbfClass {
 public:
  NrbfClass(std::string name, std::string libraryName);

  // Appends a member; returns *this so that a class reads as one expression.
  NrbfClass& Add(std::string memberName, NrbfMemberType type);

  const std::string& name() const { return name_; }
  const std::string& libraryName() const { return libraryName_; }
  bool isSystemClass() const { return libraryName_.empty(); }

  std::size_t memberCount() const { return memberNames_.size(); }
  const std::string& memberName(std::size_t index) const { return memberNames_.at(index); }
  const NrbfMemberType& memberType(std::size_t index) const { return memberTypes_.at(index); }
  // Index of the first member with that name.
  std::optional<std::size_t> FindMember(std::string_view memberName) const;

  friend bool operator==(const NrbfClass&, const NrbfClass&) = default;

 private:
  std::string name_;
  std::string libraryName_;
  std::vector<std::string> memberNames_;
  std::vector<NrbfMemberType> memberTypes_;
};

}  // namespace storage
