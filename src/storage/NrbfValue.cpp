/*
 * Builds values from strings, objects and arrays, and reads them back with a check of the kind
 * held. Everything turns on which alternative the variant holds: its index gives the kind and, for
 * primitives, the type code. The As accessors refuse null and then defer to the OrNull forms,
 * which do the checking and follow the link. Mismatches end in ThrowMismatch, which words the
 * error through Describe.
 */
#include "storage/NrbfValue.h"

#include <utility>

#include "storage/NrbfArray.h"
#include "storage/NrbfObject.h"

namespace storage {
namespace {

// These are positions in NrbfValue::Data and must move with it: null is 0, the fifteen primitives
// are 1 to 15, and the links come last.
constexpr std::size_t kStringIndex = 16;
constexpr std::size_t kObjectIndex = 17;
constexpr std::size_t kArrayIndex = 18;

// Turns a link into an owning pointer, so the target stays alive while the caller uses it. An
// expired link throws here instead of passing for a null value.
template <typename T>
std::shared_ptr<T> Target(const NrbfLink<T>& link) {
  std::shared_ptr<T> target = link.Get();
  if (!target) throw NrbfError("the value links to an object that no longer exists");
  return target;
}

}  // namespace

NrbfValue NrbfValue::String(std::string text) {
  return NrbfValue(Data(std::make_shared<const std::string>(std::move(text))));
}

NrbfValue NrbfValue::String(std::shared_ptr<const std::string> text) {
  // A null pointer becomes a null value, so that code finding the string alternative can
  // dereference its pointer.
  if (!text) return NrbfValue();
  return NrbfValue(Data(std::move(text)));
}

NrbfValue NrbfValue::Object(std::shared_ptr<NrbfObject> object) {
  if (!object) return NrbfValue();
  return NrbfValue(Data(NrbfLink<NrbfObject>(std::move(object))));
}

NrbfValue NrbfValue::Array(std::shared_ptr<NrbfArray> array) {
  if (!array) return NrbfValue();
  return NrbfValue(Data(NrbfLink<NrbfArray>(std::move(array))));
}

NrbfValueKind NrbfValue::kind() const {
  switch (data_.index()) {
    case 0:
      return NrbfValueKind::Null;
    case kStringIndex:
      return NrbfValueKind::String;
    case kObjectIndex:
      return NrbfValueKind::Object;
    case kArrayIndex:
      return NrbfValueKind::Array;
    default:
      return NrbfValueKind::Primitive;
  }
}

// Maps a variant position to its type code: bool at 1 stays 1, Int32 at 7 becomes 8, and UInt64 at
// 15 becomes 16. Null, strings and links give None.
NrbfPrimitiveType NrbfValue::PrimitiveAt(std::size_t index) {
  if (index == 0 || index >= kStringIndex) return NrbfPrimitiveType::None;
  // Code 4 is unused by the format, so the codes skip one after Char.
  return static_cast<NrbfPrimitiveType>(index <= 3 ? index : index + 1);
}

NrbfPrimitiveType NrbfValue::primitiveType() const {
  return PrimitiveAt(data_.index());
}

const std::string& NrbfValue::AsString() const {
  if (const std::string* text = StringOrNull()) return *text;
  ThrowMismatch("String");
}

const std::string* NrbfValue::StringOrNull() const {
  if (IsNull()) return nullptr;
  const auto* text = std::get_if<std::shared_ptr<const std::string>>(&data_);
  if (!text) ThrowMismatch("String");
  return text->get();
}

const std::shared_ptr<const std::string>* NrbfValue::StringHandle() const {
  return std::get_if<std::shared_ptr<const std::string>>(&data_);
}

std::shared_ptr<NrbfObject> NrbfValue::AsObject() const {
  // Null must be refused before the call, since ObjectOrNull would hand it back as nullptr.
  if (IsNull()) ThrowMismatch("object");
  return ObjectOrNull();
}

std::shared_ptr<NrbfObject> NrbfValue::ObjectOrNull() const {
  if (IsNull()) return nullptr;
  const auto* link = std::get_if<NrbfLink<NrbfObject>>(&data_);
  if (!link) ThrowMismatch("object");
  return Target(*link);
}

std::shared_ptr<NrbfArray> NrbfValue::AsArray() const {
  if (IsNull()) ThrowMismatch("array");
  return ArrayOrNull();
}

std::shared_ptr<NrbfArray> NrbfValue::ArrayOrNull() const {
  if (IsNull()) return nullptr;
  const auto* link = std::get_if<NrbfLink<NrbfArray>>(&data_);
  if (!link) ThrowMismatch("array");
  return Target(*link);
}

bool NrbfValue::IsWeakLink() const {
  if (const auto* link = std::get_if<NrbfLink<NrbfObject>>(&data_)) return link->IsWeak();
  if (const auto* link = std::get_if<NrbfLink<NrbfArray>>(&data_)) return link->IsWeak();
  return false;
}

// Does nothing for values that are not links. Afterwards another owner has to keep the target
// alive, or the typed accessors throw.
void NrbfValue::MakeWeak() {
  if (auto* link = std::get_if<NrbfLink<NrbfObject>>(&data_)) link->MakeWeak();
  if (auto* link = std::get_if<NrbfLink<NrbfArray>>(&data_)) link->MakeWeak();
}

// The pointer owns nothing: the temporary handle from Get is gone on return, so use it for
// comparison only while something else holds the target.
const void* NrbfValue::Identity() const {
  if (const auto* text = std::get_if<std::shared_ptr<const std::string>>(&data_)) {
    return text->get();
  }
  if (const auto* link = std::get_if<NrbfLink<NrbfObject>>(&data_)) return link->Get().get();
  if (const auto* link = std::get_if<NrbfLink<NrbfArray>>(&data_)) return link->Get().get();
  return nullptr;
}

std::string NrbfValue::Describe() const {
  switch (kind()) {
    case NrbfValueKind::Null:
      return "null";
    case NrbfValueKind::String:
      return "String";
    case NrbfValueKind::Array:
      return "array";
    case NrbfValueKind::Object: {
      // Takes the link's target directly because AsObject would throw on an expired link, and that
      // error would replace the message being built.
      std::shared_ptr<NrbfObject> object = std::get<NrbfLink<NrbfObject>>(data_).Get();
      return object ? "object " + object->className() : "expired link";
    }
    case NrbfValueKind::Primitive:
      break;
  }
  return std::string(NrbfPrimitiveTypeName(primitiveType()));
}

void NrbfValue::ThrowMismatch(std::string_view expected) const {
  throw NrbfError("expected " + std::string(expected) + " but the value is " + Describe());
}

}  // namespace storage
