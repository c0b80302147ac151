#include "JsonPrimitive.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>

#include "RecordsError.h"
#include "storage/NrbfEquivalence.h"

namespace tools {
namespace {

using nlohmann::ordered_json;
using storage::NrbfDateTime;
using storage::NrbfDateTimeKind;
using storage::NrbfValue;
using PT = storage::NrbfPrimitiveType;

struct Form {
  NrbfValue value;
  const char* json;
};

NrbfValue DoubleBits(std::uint64_t bits) {
  return NrbfValue::Double(std::bit_cast<double>(bits));
}
NrbfValue SingleBits(std::uint32_t bits) {
  return NrbfValue::Single(std::bit_cast<float>(bits));
}
NrbfValue Date(std::uint64_t ticks, NrbfDateTimeKind kind) {
  return NrbfValue::DateTime(NrbfDateTime::FromTicks(ticks, kind));
}

TEST(JsonPrimitive, EveryTypeHasAFormThatGivesItsValueBack) {
  const Form forms[] = {
      {NrbfValue::Boolean(true), "true"},
      {NrbfValue::Byte(255), "255"},
      {NrbfValue::SByte(-128), "-128"},
      {NrbfValue::Int16(-32768), "-32768"},
      {NrbfValue::UInt16(65535), "65535"},
      {NrbfValue::Int32(INT32_MIN), "-2147483648"},
      {NrbfValue::UInt32(UINT32_MAX), "4294967295"},
      {NrbfValue::Int64(INT64_MIN), "-9223372036854775808"},
      {NrbfValue::UInt64(UINT64_MAX), "18446744073709551615"},
      {NrbfValue::Char(U'ş'), "\"ş\""},
      {NrbfValue::Char(0), "\"\\u0000\""},
      {NrbfValue::Decimal("1.50"), "\"1.50\""},
      {NrbfValue::Double(0.1), "0.1"},
      {NrbfValue::Double(-0.0), "-0.0"},
      {DoubleBits(0xFFF8000000000000u), "\"NaN\""},
      {DoubleBits(0x7FF8000000000001u), "\"NaN 0x7FF8000000000001\""},
      {NrbfValue::Double(std::numeric_limits<double>::infinity()), "\"Infinity\""},
      {NrbfValue::Single(0.1f), "0.1"},
      {NrbfValue::Single(std::numeric_limits<float>::max()), "3.4028235e+38"},
      {NrbfValue::Single(std::numeric_limits<float>::denorm_min()), "1e-45"},
      {SingleBits(0xFFC00000u), "\"NaN\""},
      {SingleBits(0x7FC00001u), "\"NaN 0x7FC00001\""},
      {NrbfValue::Single(-std::numeric_limits<float>::infinity()), "\"-Infinity\""},
      {Date(638'463'087'123'450'000, NrbfDateTimeKind::Utc), "\"2024-03-17T21:45:12.3450000 Utc\""},
      {Date(0, NrbfDateTimeKind::Unspecified), "\"0001-01-01T00:00:00.0000000 Unspecified\""},
      {Date(NrbfDateTime::kMaxTicks, NrbfDateTimeKind::Local),
       "\"9999-12-31T23:59:59.9999999 Local\""},
      {Date(630'822'816'000'000'001, NrbfDateTimeKind::LocalAmbiguous),
       "\"2000-01-01T00:00:00.0000001 LocalAmbiguous\""},
      {Date(631'138'176'000'000'000, NrbfDateTimeKind::Utc), "\"2000-12-31T00:00:00.0000000 Utc\""},
      {NrbfValue::TimeSpan(0), "\"00:00:00\""},
      {NrbfValue::TimeSpan(1), "\"00:00:00.0000001\""},
      {NrbfValue::TimeSpan(54'000'000'000), "\"01:30:00\""},
      {NrbfValue::TimeSpan(-864'000'000'000), "\"-1.00:00:00\""},
      {NrbfValue::TimeSpan(INT64_MIN), "\"-10675199.02:48:05.4775808\""},
      {NrbfValue::TimeSpan(INT64_MAX), "\"10675199.02:48:05.4775807\""},
  };
  for (const Form& form : forms) {
    SCOPED_TRACE(form.json);
    EXPECT_EQ(JsonPrimitive::ToJson(form.value).dump(), form.json);
    NrbfValue back =
        JsonPrimitive::FromJson(ordered_json::parse(form.json), form.value.primitiveType());
    EXPECT_TRUE(storage::NrbfEquivalence::Equivalent(back, form.value)) << back.Describe();
  }
}

struct Misfit {
  PT type;
  const char* json;
};

TEST(JsonPrimitive, RefusesWhatIsNotAValueOfTheType) {
  const Misfit misfits[] = {
      {PT::Boolean, "1"},
      {PT::Byte, "256"},
      {PT::Byte, "-1"},
      {PT::SByte, "128"},
      {PT::Int32, "2147483648"},
      {PT::Int32, "1.5"},
      {PT::Int64, "\"1\""},
      {PT::UInt64, "-1"},
      {PT::Char, "\"ab\""},
      {PT::Char, "\"\""},
      {PT::Char, "\"😀\""},
      {PT::Char, "65"},
      {PT::Decimal, "\"1e5\""},
      {PT::Decimal, "1.5"},
      {PT::Double, "\"nan\""},
      {PT::Double, "\"NaN 0x1\""},
      {PT::Double, "\"NaN 0x7FF8000000000000 \""},
      {PT::Double, "true"},
      {PT::Single, "3.5e38"},
      {PT::DateTime, "\"2023-02-29T00:00:00.0000000 Utc\""},
      {PT::DateTime, "\"2024-03-17T21:45:12.345 Utc\""},
      {PT::DateTime, "\"2024-03-17T24:00:00.0000000 Utc\""},
      {PT::DateTime, "\"2024-03-17T21:45:12.3450000 Zulu\""},
      {PT::DateTime, "\"0000-01-01T00:00:00.0000000 Utc\""},
      {PT::DateTime, "638463087123450000"},
      {PT::TimeSpan, "\"24:00:00\""},
      {PT::TimeSpan, "\"1:00:00\""},
      {PT::TimeSpan, "\"00:60:00\""},
      {PT::TimeSpan, "\"10675199.02:48:05.4775808\""},
      {PT::TimeSpan, "\"00:00:00.5\""},
  };
  for (const Misfit& misfit : misfits) {
    EXPECT_THROW(JsonPrimitive::FromJson(ordered_json::parse(misfit.json), misfit.type),
                 RecordsError)
        << storage::NrbfPrimitiveTypeName(misfit.type) << " " << misfit.json;
  }
}

}  // namespace
}  // namespace tools
