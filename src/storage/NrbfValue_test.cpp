/*
 * Checks the value accessors, weak links and the member and shape rules of objects and arrays.
 * Failures are matched by part of their message, so the tests pin which kinds an error names as
 * well as that it is thrown.
 */
#include "storage/NrbfValue.h"

#include <gtest/gtest.h>

#include "storage/NrbfArray.h"
#include "storage/NrbfObject.h"

namespace storage {
namespace {

using MT = NrbfMemberType;

// Expects `access` to throw an NrbfError whose text contains `message`. A missing error is
// recorded without ending the test, while an exception of another type escapes and fails it.
template <typename Access>
void ExpectMismatch(const NrbfValue& value, Access access, const char* message) {
  try {
    access(value);
    ADD_FAILURE() << "no error for " << value.Describe();
  } catch (const NrbfError& error) {
    EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
  }
}

TEST(NrbfValue, TypedAccessNamesBothKindsOnMismatch) {
  NrbfValue number = NrbfValue::Int32(5);
  EXPECT_EQ(number.primitiveType(), NrbfPrimitiveType::Int32);
  EXPECT_EQ(number.As<std::int32_t>(), 5);
  // Access converts nothing: even a widening read of an Int32 as Int64 is a mismatch.
  ExpectMismatch(
      number, [](const NrbfValue& v) { v.As<std::int64_t>(); },
      "expected Int64 but the value is Int32");
  ExpectMismatch(
      number, [](const NrbfValue& v) { v.AsString(); }, "expected String");
  ExpectMismatch(
      NrbfValue(), [](const NrbfValue& v) { v.AsString(); }, "is null");
  ExpectMismatch(
      NrbfValue(), [](const NrbfValue& v) { v.AsObject(); }, "is null");
  // The OrNull forms forgive null only; another kind still throws.
  ExpectMismatch(
      NrbfValue::String("a"), [](const NrbfValue& v) { v.ObjectOrNull(); },
      "expected object but the value is String");
  ExpectMismatch(
      NrbfValue::Array(NrbfArray::Make(MT::Object())), [](const NrbfValue& v) { v.As<bool>(); },
      "is array");

  EXPECT_EQ(NrbfValue().StringOrNull(), nullptr);
  EXPECT_EQ(NrbfValue().ObjectOrNull(), nullptr);
  EXPECT_EQ(NrbfValue().ArrayOrNull(), nullptr);
  EXPECT_EQ(NrbfValue::Object(nullptr).kind(), NrbfValueKind::Null);
  EXPECT_EQ(NrbfValue::String("").primitiveType(), NrbfPrimitiveType::None);
}

TEST(NrbfValue, AWeakLinkReachesItsTargetOnlyWhileSomeoneOwnsIt) {
  auto objectClass = std::make_shared<NrbfClass>("Node", "");
  auto target = NrbfObject::Make(objectClass);
  NrbfValue link = NrbfValue::Object(target);
  // From here `target` is the sole owner, so the reset below ends the object's life.
  link.MakeWeak();
  EXPECT_TRUE(link.IsWeakLink());
  EXPECT_EQ(link.AsObject(), target);
  target.reset();
  // An expired link has no identity but does not throw; following it with AsObject does.
  EXPECT_EQ(link.Identity(), nullptr);
  ExpectMismatch(
      link, [](const NrbfValue& v) { v.AsObject(); }, "no longer exists");
}

TEST(NrbfValue, ObjectsAndArraysRefuseMissingMembersAndIllFittingShapes) {
  auto objectClass = std::make_shared<NrbfClass>("GameData", "Lib");
  objectClass->Add("email", MT::String());
  auto object = NrbfObject::Make(objectClass);
  object->Set("email", NrbfValue::String("a@b"));
  EXPECT_EQ(object->Get("email").AsString(), "a@b");
  // Find reports an unknown member with nullptr, whereas Get throws. Set throws too and does not
  // add the member.
  EXPECT_EQ(object->Find("phone"), nullptr);
  EXPECT_THROW(object->Get("phone"), NrbfError);
  EXPECT_THROW(object->Set("phone", NrbfValue()), NrbfError);

  auto array = NrbfArray::Make(MT::Object());
  // Each refused shape breaks one rule: a Single array takes no lengths, a Rectangular one needs
  // them, an offset array needs lower bounds, and those must number one per dimension.
  EXPECT_THROW(array->SetShape(NrbfArrayType::Single, {3}, {}), NrbfError);
  EXPECT_THROW(array->SetShape(NrbfArrayType::Rectangular, {}, {}), NrbfError);
  EXPECT_THROW(array->SetShape(NrbfArrayType::SingleOffset, {}, {}), NrbfError);
  EXPECT_THROW(array->SetShape(NrbfArrayType::RectangularOffset, {2, 2}, {0}), NrbfError);
  // No elements were added, yet a 2 by 2 shape is accepted; the writer compares the count with the
  // shape when it encodes the array.
  EXPECT_NO_THROW(array->SetShape(NrbfArrayType::RectangularOffset, {2, 2}, {0, 1}));
  EXPECT_EQ(array->rank(), 2u);
}

}  // namespace
}  // namespace storage
