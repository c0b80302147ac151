#pragma once
// NrbfObject: one object of a decoded graph: its class (shared metadata, NrbfClass) and one
// value per member, in the class's member order.
//
// Owner: whoever holds the shared_ptr; objects are shared between the values that link to
// them. A value-type object (a .NET struct or enum, such as KeyValuePair or KVKKState) is
// written inside the member or element that holds it, as .NET writes structs; it has no
// identity of its own in the stream, so sharing one between two places writes two copies.
// NrbfReader marks objects that the stream wrote that way (negative object ids).
//
// Thread safety: none; one graph is used by one thread at a time.
//
// Failure: Get and Set throw NrbfError for a member name the class does not have.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "storage/NrbfClass.h"
#include "storage/NrbfValue.h"

namespace storage {

class NrbfObject {
 public:
  // Every member starts as null. REQUIRES: objectClass is not null.
  explicit NrbfObject(std::shared_ptr<const NrbfClass> objectClass);
  ~NrbfObject();
  NrbfObject(const NrbfObject&) = delete;
  NrbfObject& operator=(const NrbfObject&) = delete;

  static std::shared_ptr<NrbfObject> Make(std::shared_ptr<const NrbfClass> objectClass) {
    return std::make_shared<NrbfObject>(std::move(objectClass));
  }

  const NrbfClass& objectClass() const { return *class_; }
  const std::shared_ptr<const NrbfClass>& classHandle() const { return class_; }
  const std::string& className() const { return class_->name(); }

  std::size_t memberCount() const { return values_.size(); }
  const NrbfValue& value(std::size_t index) const { return values_.at(index); }
  NrbfValue& value(std::size_t index) { return values_.at(index); }

  // The first member with that name: nullptr when absent (Find), NrbfError when absent (Get).
  const NrbfValue* Find(std::string_view member) const;
  NrbfValue* Find(std::string_view member);
  const NrbfValue& Get(std::string_view member) const;
  void Set(std::string_view member, NrbfValue value);

  bool valueType() const { return valueType_; }
  void setValueType(bool valueType) { valueType_ = valueType; }

 private:
  std::shared_ptr<const NrbfClass> class_;
  std::vector<NrbfValue> values_;
  bool valueType_ = false;
};

}  // namespace storage
