#include "JsonPrimitive.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

#include "RecordsError.h"
#include "TickText.h"
#include "storage/Utf8.h"

namespace tools {
namespace {

using nlohmann::ordered_json;
using storage::NrbfPrimitiveType;
using storage::NrbfValue;

// The NaN .NET's double.NaN and float.NaN hold (0.0 / 0.0 on x86: sign set, quiet).
constexpr std::uint64_t kDotNetDoubleNaN = 0xFFF8'0000'0000'0000ull;
constexpr std::uint32_t kDotNetSingleNaN = 0xFFC0'0000u;

constexpr std::string_view kNaN = "NaN";
constexpr std::string_view kNaNWithBits = "NaN 0x";
constexpr std::string_view kInfinity = "Infinity";
constexpr std::string_view kMinusInfinity = "-Infinity";

[[noreturn]] void Fail(NrbfPrimitiveType type, const std::string& what) {
  throw RecordsError(std::string("a ") + std::string(storage::NrbfPrimitiveTypeName(type)) +
                     " must be " + what);
}

template <typename Bits>
std::string Hex(Bits bits) {
  constexpr int kDigits = sizeof(Bits) * 2;
  std::string text(kDigits, '0');
  for (int i = kDigits - 1; i >= 0; --i, bits >>= 4) {
    text[static_cast<std::size_t>(i)] = "0123456789ABCDEF"[bits & 0xF];
  }
  return text;
}

template <typename Float, typename Bits>
ordered_json NonFinite(Float value, Bits dotNetNaN) {
  if (std::isinf(value)) return std::string(value > 0 ? kInfinity : kMinusInfinity);
  Bits bits = std::bit_cast<Bits>(value);
  if (bits == dotNetNaN) return std::string(kNaN);
  return std::string(kNaNWithBits) + Hex(bits);
}

ordered_json SingleJson(float value) {
  if (!std::isfinite(value)) return NonFinite(value, kDotNetSingleNaN);
  // The shortest text that reads back as this float ("0.1", not 0.10000000149011612), held as
  // the double nearest to it, unless that double would round to another float.
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  double shortest = std::strtod(std::string(text, end).c_str(), nullptr);
  if (std::bit_cast<std::uint32_t>(static_cast<float>(shortest)) ==
      std::bit_cast<std::uint32_t>(value)) {
    return shortest;
  }
  return static_cast<double>(value);
}

ordered_json DoubleJson(double value) {
  if (!std::isfinite(value)) return NonFinite(value, kDotNetDoubleNaN);
  return value;
}

std::string CharText(char32_t value) {
  std::string text;
  storage::Utf8::Append(text, value);
  return text;
}

template <typename T>
ordered_json ToJsonOf(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value;
  } else if constexpr (std::is_same_v<T, float>) {
    return SingleJson(value);
  } else if constexpr (std::is_same_v<T, double>) {
    return DoubleJson(value);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    return static_cast<std::int64_t>(value);
  } else if constexpr (std::is_integral_v<T>) {
    return static_cast<std::uint64_t>(value);
  } else if constexpr (std::is_same_v<T, storage::NrbfChar>) {
    return CharText(value.value);
  } else if constexpr (std::is_same_v<T, storage::NrbfDecimal>) {
    return value.text;
  } else if constexpr (std::is_same_v<T, storage::NrbfDateTime>) {
    return TickText::FromDateTime(value);
  } else if constexpr (std::is_same_v<T, storage::NrbfTimeSpan>) {
    return TickText::FromTimeSpan(value.ticks);
  } else {
    return nullptr;  // not a primitive
  }
}

template <typename T>
T Integer(const ordered_json& json, NrbfPrimitiveType type) {
  using Limits = std::numeric_limits<T>;
  const std::string range =
      "an integer from " + std::to_string(Limits::min()) + " to " + std::to_string(Limits::max());
  if (!json.is_number_integer()) Fail(type, range);
  if (json.is_number_unsigned()) {
    auto value = json.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(Limits::max())) Fail(type, range);
    return static_cast<T>(value);
  }
  auto value = json.get<std::int64_t>();
  if (value < static_cast<std::int64_t>(Limits::min()) ||
      (value > 0 &&
       static_cast<std::uint64_t>(value) > static_cast<std::uint64_t>(Limits::max()))) {
    Fail(type, range);
  }
  return static_cast<T>(value);
}

// The words and "NaN 0x..." of the non-finite values.
template <typename Float, typename Bits>
Float NonFiniteFrom(std::string_view text, Bits dotNetNaN, NrbfPrimitiveType type) {
  if (text == kInfinity) return std::numeric_limits<Float>::infinity();
  if (text == kMinusInfinity) return -std::numeric_limits<Float>::infinity();
  if (text == kNaN) return std::bit_cast<Float>(dotNetNaN);
  Bits bits = 0;
  std::string_view hex = text.substr(std::min(text.size(), kNaNWithBits.size()));
  auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16);
  if (text.substr(0, kNaNWithBits.size()) != kNaNWithBits || hex.empty() || error != std::errc() ||
      end != hex.data() + hex.size() || !std::isnan(std::bit_cast<Float>(bits))) {
    Fail(type, "a number, \"Infinity\", \"-Infinity\", \"NaN\" or \"NaN 0x\" and a NaN's bits");
  }
  return std::bit_cast<Float>(bits);
}

template <typename Float, typename Bits>
Float FloatingFrom(const ordered_json& json, Bits dotNetNaN, NrbfPrimitiveType type) {
  if (json.is_string()) {
    return NonFiniteFrom<Float>(json.get_ref<const std::string&>(), dotNetNaN, type);
  }
  if (!json.is_number()) Fail(type, "a number");
  auto value = json.get<double>();
  if constexpr (std::is_same_v<Float, float>) {
    // Numbers up to halfway to the next power of two round to float.MaxValue, as the shortest
    // text of float.MaxValue ("3.4028235e+38") does.
    constexpr double kOverflow = 0x1.ffffffp127;
    constexpr auto kMax = std::numeric_limits<float>::max();
    if (std::abs(value) >= kOverflow) Fail(type, "within its range");
    if (std::abs(value) > kMax) return std::signbit(value) ? -kMax : kMax;
  }
  return static_cast<Float>(value);
}

const std::string& Text(const ordered_json& json, NrbfPrimitiveType type, const char* what) {
  if (!json.is_string()) Fail(type, what);
  return json.get_ref<const std::string&>();
}

NrbfValue CharFrom(const ordered_json& json) {
  const char* what = "a string of one character";
  const std::string& text = Text(json, NrbfPrimitiveType::Char, what);
  std::optional<char32_t> code;
  if (!text.empty() &&
      storage::Utf8::SequenceLength(static_cast<std::uint8_t>(text[0])) == text.size()) {
    code = storage::Utf8::Decode(text);
  }
  // A .NET Char is one UTF-16 unit.
  if (!code || *code > 0xFFFF) Fail(NrbfPrimitiveType::Char, "one character of U+0000 to U+FFFF");
  return NrbfValue::Char(*code);
}

NrbfValue DecimalFrom(const ordered_json& json) {
  const char* what = "decimal text such as \"-12.50\"";
  const std::string& text = Text(json, NrbfPrimitiveType::Decimal, what);
  if (!storage::NrbfDecimal::IsValidText(text)) Fail(NrbfPrimitiveType::Decimal, what);
  return NrbfValue::Decimal(text);
}

NrbfValue DateTimeFrom(const ordered_json& json) {
  const char* what = "text such as \"2024-03-17T21:45:12.3450000 Utc\"";
  auto value = TickText::ParseDateTime(Text(json, NrbfPrimitiveType::DateTime, what));
  if (!value) Fail(NrbfPrimitiveType::DateTime, what);
  return NrbfValue::DateTime(*value);
}

NrbfValue TimeSpanFrom(const ordered_json& json) {
  const char* what = "text such as \"-1.02:03:04.5000000\"";
  auto ticks = TickText::ParseTimeSpan(Text(json, NrbfPrimitiveType::TimeSpan, what));
  if (!ticks) Fail(NrbfPrimitiveType::TimeSpan, what);
  return NrbfValue::TimeSpan(*ticks);
}

}  // namespace

ordered_json JsonPrimitive::ToJson(const NrbfValue& value) {
  return std::visit([](const auto& data) { return ToJsonOf(data); }, value.data());
}

NrbfValue JsonPrimitive::FromJson(const ordered_json& json, NrbfPrimitiveType type) {
  switch (type) {
    case NrbfPrimitiveType::Boolean:
      if (!json.is_boolean()) Fail(type, "true or false");
      return NrbfValue::Boolean(json.get<bool>());
    case NrbfPrimitiveType::Byte:
      return NrbfValue::Byte(Integer<std::uint8_t>(json, type));
    case NrbfPrimitiveType::Char:
      return CharFrom(json);
    case NrbfPrimitiveType::Decimal:
      return DecimalFrom(json);
    case NrbfPrimitiveType::Double:
      return NrbfValue::Double(FloatingFrom<double>(json, kDotNetDoubleNaN, type));
    case NrbfPrimitiveType::Int16:
      return NrbfValue::Int16(Integer<std::int16_t>(json, type));
    case NrbfPrimitiveType::Int32:
      return NrbfValue::Int32(Integer<std::int32_t>(json, type));
    case NrbfPrimitiveType::Int64:
      return NrbfValue::Int64(Integer<std::int64_t>(json, type));
    case NrbfPrimitiveType::SByte:
      return NrbfValue::SByte(Integer<std::int8_t>(json, type));
    case NrbfPrimitiveType::Single:
      return NrbfValue::Single(FloatingFrom<float>(json, kDotNetSingleNaN, type));
    case NrbfPrimitiveType::TimeSpan:
      return TimeSpanFrom(json);
    case NrbfPrimitiveType::DateTime:
      return DateTimeFrom(json);
    case NrbfPrimitiveType::UInt16:
      return NrbfValue::UInt16(Integer<std::uint16_t>(json, type));
    case NrbfPrimitiveType::UInt32:
      return NrbfValue::UInt32(Integer<std::uint32_t>(json, type));
    case NrbfPrimitiveType::UInt64:
      return NrbfValue::UInt64(Integer<std::uint64_t>(json, type));
    default:
      break;
  }
  throw RecordsError("type " + std::string(storage::NrbfPrimitiveTypeName(type)) +
                     " has no values");
}

std::optional<NrbfPrimitiveType> JsonPrimitive::Named(std::string_view name) {
  for (std::uint8_t code = 1; code <= 16; ++code) {
    auto type = static_cast<NrbfPrimitiveType>(code);
    if (storage::IsValuePrimitive(type) && storage::NrbfPrimitiveTypeName(type) == name) {
      return type;
    }
  }
  return std::nullopt;
}

}  // namespace tools
