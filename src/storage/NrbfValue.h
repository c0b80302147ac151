#pragma once
// NrbfValue: one value of a decoded object graph: null, a primitive of any .NET primitive type,
// a string, or a link to an object (NrbfObject) or array (NrbfArray).
//
// Ownership: a value owns its primitive or string; objects and arrays are shared through
// shared_ptr, so an object that several members or elements refer to is one object, and
// pointer identity says whether two values name the same object. Strings are shared the same
// way (the stream can refer to one string record from several places). See NrbfLink for weak
// links and cycles.
//
// Thread safety: a value is a plain value; distinct graphs may be used on distinct threads.
//
// Failure: the typed accessors (As, AsString, AsObject, ...) throw NrbfError when the value
// holds another kind than asked for, naming both.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "storage/NrbfChar.h"
#include "storage/NrbfDateTime.h"
#include "storage/NrbfDecimal.h"
#include "storage/NrbfError.h"
#include "storage/NrbfLink.h"
#include "storage/NrbfPrimitiveType.h"
#include "storage/NrbfTimeSpan.h"

namespace storage {

class NrbfObject;
class NrbfArray;

enum class NrbfValueKind { Null, Primitive, String, Object, Array };

class NrbfValue {
 public:
  // The alternatives, in the order of the primitive type codes. A primitive's C++ type names
  // its .NET type: bool Boolean, uint8_t Byte, NrbfChar Char, NrbfDecimal Decimal, double
  // Double, int16_t Int16, int32_t Int32, int64_t Int64, int8_t SByte, float Single,
  // NrbfTimeSpan TimeSpan, NrbfDateTime DateTime, uint16_t UInt16, uint32_t UInt32,
  // uint64_t UInt64.
  using Data =
      std::variant<std::monostate, bool, std::uint8_t, NrbfChar, NrbfDecimal, double, std::int16_t,
                   std::int32_t, std::int64_t, std::int8_t, float, NrbfTimeSpan, NrbfDateTime,
                   std::uint16_t, std::uint32_t, std::uint64_t, std::shared_ptr<const std::string>,
                   NrbfLink<NrbfObject>, NrbfLink<NrbfArray>>;

  NrbfValue() = default;  // null

  // Primitives, named by their .NET type.
  static NrbfValue Boolean(bool value) { return NrbfValue(Data(value)); }
  static NrbfValue Byte(std::uint8_t value) { return NrbfValue(Data(value)); }
  static NrbfValue Char(char32_t value) { return NrbfValue(Data(NrbfChar{value})); }
  static NrbfValue Decimal(std::string text) {
    return NrbfValue(Data(NrbfDecimal{std::move(text)}));
  }
  static NrbfValue Double(double value) { return NrbfValue(Data(value)); }
  static NrbfValue Int16(std::int16_t value) { return NrbfValue(Data(value)); }
  static NrbfValue Int32(std::int32_t value) { return NrbfValue(Data(value)); }
  static NrbfValue Int64(std::int64_t value) { return NrbfValue(Data(value)); }
  static NrbfValue SByte(std::int8_t value) { return NrbfValue(Data(value)); }
  static NrbfValue Single(float value) { return NrbfValue(Data(value)); }
  static NrbfValue TimeSpan(std::int64_t ticks) { return NrbfValue(Data(NrbfTimeSpan{ticks})); }
  static NrbfValue DateTime(NrbfDateTime value) { return NrbfValue(Data(value)); }
  static NrbfValue UInt16(std::uint16_t value) { return NrbfValue(Data(value)); }
  static NrbfValue UInt32(std::uint32_t value) { return NrbfValue(Data(value)); }
  static NrbfValue UInt64(std::uint64_t value) { return NrbfValue(Data(value)); }

  // A new string (its own identity), or an existing shared one.
  static NrbfValue String(std::string text);
  static NrbfValue String(std::shared_ptr<const std::string> text);
  // A strong link to `object` / `array`; a null pointer gives a null value.
  static NrbfValue Object(std::shared_ptr<NrbfObject> object);
  static NrbfValue Array(std::shared_ptr<NrbfArray> array);
  static NrbfValue Null() { return NrbfValue(); }

  NrbfValueKind kind() const;
  bool IsNull() const { return data_.index() == 0; }
  // The primitive type of a primitive value; None for every other kind.
  NrbfPrimitiveType primitiveType() const;

  // Primitive access by C++ type, for example As<std::int32_t>() or As<NrbfDateTime>().
  template <typename T>
  bool Is() const {
    return std::holds_alternative<T>(data_);
  }
  template <typename T>
  const T& As() const {
    if (const T* value = std::get_if<T>(&data_)) return *value;
    ThrowMismatch(ExpectedName<T>());
  }

  // Strings. AsString throws for null; StringOrNull returns nullptr for null.
  const std::string& AsString() const;
  const std::string* StringOrNull() const;
  // The shared string itself, for identity; nullptr unless this is a string.
  const std::shared_ptr<const std::string>* StringHandle() const;

  // Objects and arrays. The As forms throw for null; the OrNull forms return nullptr for it.
  // Both throw for an expired weak link.
  std::shared_ptr<NrbfObject> AsObject() const;
  std::shared_ptr<NrbfObject> ObjectOrNull() const;
  std::shared_ptr<NrbfArray> AsArray() const;
  std::shared_ptr<NrbfArray> ArrayOrNull() const;

  // Links (object and array values only).
  bool IsWeakLink() const;
  void MakeWeak();

  // The address of the string, object or array this value names (nullptr for other kinds and
  // for an expired link). Two values name the same thing when their identities are equal.
  const void* Identity() const;

  // Short text for messages: "null", "Int32 5", "String", "object GameData", "array".
  std::string Describe() const;

  const Data& data() const { return data_; }

 private:
  explicit NrbfValue(Data data) : data_(std::move(data)) {}

  template <typename T>
  static std::string_view ExpectedName() {
    constexpr std::size_t index = IndexOf<T>();
    static_assert(index >= 1 && index <= 15, "As<T> is for primitive types");
    return NrbfPrimitiveTypeName(PrimitiveAt(index));
  }
  template <typename T, std::size_t I = 0>
  static constexpr std::size_t IndexOf() {
    if constexpr (I == std::variant_size_v<Data>) {
      return I;
    } else if constexpr (std::is_same_v<T, std::variant_alternative_t<I, Data>>) {
      return I;
    } else {
      return IndexOf<T, I + 1>();
    }
  }
  static NrbfPrimitiveType PrimitiveAt(std::size_t index);
  [[noreturn]] void ThrowMismatch(std::string_view expected) const;

  Data data_;
};

}  // namespace storage
