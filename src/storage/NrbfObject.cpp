/*
 * Pairs each value with a member of the shared class metadata: a name is looked up in the class,
 * and the index found selects the slot in the object's own vector.
 */
#include "storage/NrbfObject.h"

#include <utility>

#include "storage/NrbfRelease.h"

namespace storage {

// class_ is declared before values_, so it is already set when its member count sizes the vector;
// the parameter is empty by then.
NrbfObject::NrbfObject(std::shared_ptr<const NrbfClass> objectClass)
    : class_(std::move(objectClass)), values_(class_->memberCount()) {}

NrbfObject::~NrbfObject() {
  NrbfRelease::Values(values_);
}

const NrbfValue* NrbfObject::Find(std::string_view member) const {
  std::optional<std::size_t> index = class_->FindMember(member);
  return index ? &values_[*index] : nullptr;
}

NrbfValue* NrbfObject::Find(std::string_view member) {
  std::optional<std::size_t> index = class_->FindMember(member);
  return index ? &values_[*index] : nullptr;
}

const NrbfValue& NrbfObject::Get(std::string_view member) const {
  if (const NrbfValue* found = Find(member)) return *found;
  throw NrbfError(className() + " has no member '" + std::string(member) + "'");
}

void NrbfObject::Set(std::string_view member, NrbfValue value) {
  NrbfValue* found = Find(member);
  if (!found) throw NrbfError(className() + " has no member '" + std::string(member) + "'");
  *found = std::move(value);
}

}  // namespace storage
