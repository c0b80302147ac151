/*
 * GoogleTest cases that build binary-format streams by hand with NrbfTestStream, decode them with
 * NrbfReader and check either the resulting graph or the NrbfError. Small helpers write the parts
 * the streams share, and the local Read hands a finished stream to the reader under default
 * limits. Tables of cases (PrimitiveCases, NullCases, BadStreams) feed loops that label each case
 * with SCOPED_TRACE, so a failure names its row. The expected error offsets are byte positions
 * counted by hand, so changing what ObjectArray, Cycle or Holder write shifts the offsets of the
 * cases built on them. TestUnitList is shared by the list, limits and truncation tests, and the
 * slot arithmetic in the limits test depends on its exact contents.
 */
#include "storage/NrbfReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "storage/NrbfArray.h"
#include "storage/NrbfEquivalence.h"
#include "storage/NrbfObject.h"
#include "storage/NrbfTestStream.h"

namespace storage {
namespace {

using RT = NrbfRecordType;
using BT = NrbfBinaryType;
using PT = NrbfPrimitiveType;

// The stream builder takes raw bytes, and scoped enums do not convert to them implicitly. One
// overload per enum lets call sites write Code(BT::Class) or Code(PT::Int32) alike.
std::uint8_t Code(BT type) {
  return static_cast<std::uint8_t>(type);
}
std::uint8_t Code(PT type) {
  return static_cast<std::uint8_t>(type);
}

// Applies the default limits, so streams read through here may nest 64 deep and hold 4194304
// slots. Tests of other limits call NrbfReader::Read directly.
NrbfValue Read(const NrbfTestStream& stream) {
  return NrbfReader::Read(stream.bytes());
}

// Copies the value's memory, so the bytes come out in host order. That equals the stream's
// little-endian order only on a little-endian host; Int16 -300, for example, gives D4 FE there.
template <typename T>
std::vector<std::uint8_t> Raw(T value) {
  std::vector<std::uint8_t> bytes(sizeof(T));
  std::memcpy(bytes.data(), &value, sizeof(T));
  return bytes;
}

// Returns the same stream, so calls nest: Append(Append(array, raw), raw) writes the value twice
// in a row.
NrbfTestStream& Append(NrbfTestStream& stream, const std::vector<std::uint8_t>& bytes) {
  for (std::uint8_t byte : bytes)
    stream.Byte(byte);
  return stream;
}

// Starts a user class record: id, name, member names, their binary types, with library 2
// written by the caller after the extra type information.
NrbfTestStream& ClassHeader(NrbfTestStream& s, std::int32_t id, const char* name,
                            std::initializer_list<std::pair<const char*, BT>> members) {
  s.Record(RT::ClassWithMembersAndTypes).Int32(id).String(name);
  s.Int32(static_cast<std::int32_t>(members.size()));
  // The format puts all member names first and all type codes after them, hence two passes over
  // the same list. Merging the loops would interleave them and break the record.
  for (const auto& member : members)
    s.String(member.first);
  for (const auto& member : members)
    s.Byte(Code(member.second));
  return s;
}

// Here raw holds the value's bytes alone, without its type code, because the three streams built
// from a case each put the code in a different place.
struct PrimitiveCase {
  PT type;
  std::vector<std::uint8_t> raw;
  NrbfValue expected;
};

std::vector<PrimitiveCase> PrimitiveCases() {
  // The top two bits of the raw value hold the kind and the other 62 the ticks. The leading hex
  // digit 8 is binary 1000, so the kind bits are 10, which is local time.
  constexpr std::uint64_t kLocal = 0x88DBDDE1C83EDC00ull;  // 2023-11-05 09:30 local time
  // The largest tick count is still valid, which pins the upper bound as inclusive. The case
  // "DateTime beyond MaxValue" in BadStreams covers the other side.
  constexpr NrbfDateTime kMaxUtc =
      NrbfDateTime::FromTicks(NrbfDateTime::kMaxTicks, NrbfDateTimeKind::Utc);
  // Two types vary in length. A Char is one UTF-8 sequence, here of one, two and three bytes, and
  // a Decimal is length-prefixed text, so the leading 6 counts the characters of -12.50.
  return {
      {PT::Boolean, {0x01}, NrbfValue::Boolean(true)},
      {PT::Boolean, {0x00}, NrbfValue::Boolean(false)},
      {PT::Byte, {0xFE}, NrbfValue::Byte(254)},
      {PT::Char, {0x41}, NrbfValue::Char(U'A')},
      {PT::Char, {0xC5, 0x9F}, NrbfValue::Char(U'ş')},
      {PT::Char, {0xE2, 0x82, 0xAC}, NrbfValue::Char(U'€')},
      {PT::Decimal, {6, '-', '1', '2', '.', '5', '0'}, NrbfValue::Decimal("-12.50")},
      {PT::Double, Raw(-1.25), NrbfValue::Double(-1.25)},
      {PT::Int16, Raw<std::int16_t>(-300), NrbfValue::Int16(-300)},
      {PT::Int32, Raw<std::int32_t>(INT32_MIN), NrbfValue::Int32(INT32_MIN)},
      {PT::Int64, Raw<std::int64_t>(-9876543210), NrbfValue::Int64(-9876543210)},
      {PT::SByte, {0x80}, NrbfValue::SByte(-128)},
      {PT::Single, Raw(3.5f), NrbfValue::Single(3.5f)},
      {PT::TimeSpan, Raw<std::int64_t>(-1), NrbfValue::TimeSpan(-1)},
      {PT::DateTime, Raw(kLocal), NrbfValue::DateTime(NrbfDateTime{kLocal})},
      {PT::DateTime, Raw(kMaxUtc.raw), NrbfValue::DateTime(kMaxUtc)},
      {PT::DateTime, Raw(std::uint64_t{0xC000000000000001}),
       NrbfValue::DateTime(NrbfDateTime::FromTicks(1, NrbfDateTimeKind::LocalAmbiguous))},
      {PT::UInt16, {0xFF, 0xFF}, NrbfValue::UInt16(65535)},
      {PT::UInt32, Raw<std::uint32_t>(4000000000u), NrbfValue::UInt32(4000000000u)},
      {PT::UInt64, Raw(UINT64_MAX), NrbfValue::UInt64(UINT64_MAX)},
  };
}

// Sends each value down three paths: as a member whose type comes from the class metadata, as a
// record that carries its own type code, and packed in a primitive array that states the code
// once.
TEST(NrbfReader, ReadsEveryPrimitiveTypeAsMemberTypedRecordAndArrayElement) {
  for (const PrimitiveCase& c : PrimitiveCases()) {
    SCOPED_TRACE(std::string(NrbfPrimitiveTypeName(c.type)) + " " + c.expected.Describe());

    NrbfTestStream member;
    member.Header(1).Library(2, "Lib");
    // After the member's binary type come its extra information, here the primitive code, and then
    // the class's library id 2. The raw value follows with no record byte of its own.
    ClassHeader(member, 1, "Holder", {{"v", BT::Primitive}}).Byte(Code(c.type)).Int32(2);
    Append(member, c.raw).End();
    std::shared_ptr<NrbfObject> holder = Read(member).AsObject();
    EXPECT_EQ(holder->objectClass().memberType(0), NrbfMemberType::Primitive(c.type));
    EXPECT_TRUE(NrbfEquivalence::Equivalent(holder->value(0), c.expected));

    NrbfTestStream typed;
    typed.Header(1).Record(RT::ArraySingleObject).Int32(1).Int32(1);
    Append(typed.Record(RT::MemberPrimitiveTyped).Byte(Code(c.type)), c.raw).End();
    EXPECT_TRUE(NrbfEquivalence::Equivalent(Read(typed).AsArray()->elements()[0], c.expected));

    NrbfTestStream array;
    array.Header(1).Record(RT::ArraySinglePrimitive).Int32(1).Int32(2).Byte(Code(c.type));
    // The value is written twice and the second copy is checked below. A reader that consumed one
    // byte too few or too many for the first would misread the second.
    Append(Append(array, c.raw), c.raw).End();
    std::shared_ptr<NrbfArray> elements = Read(array).AsArray();
    EXPECT_EQ(elements->elementType(), NrbfMemberType::Primitive(c.type));
    ASSERT_EQ(elements->size(), 2u);
    EXPECT_TRUE(NrbfEquivalence::Equivalent(elements->elements()[1], c.expected));
  }
}

// List<TestUnitData> as .NET writes it: the list, its items array, then the items, the second
// of which reuses the first one's metadata.
NrbfTestStream TestUnitList() {
  // Ids in this stream: 1 the list, 2 the library, 3 the items array, 4 and 5 the items, 6 and 7
  // their names.
  NrbfTestStream s;
  s.Header(1).Library(2, "NrbfPeer, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  s.Record(RT::SystemClassWithMembersAndTypes).Int32(1).String("List`1[[TestUnitData]]").Int32(3);
  s.String("_items").String("_size").String("_version");
  s.Byte(Code(BT::Class)).Byte(Code(BT::Primitive)).Byte(Code(BT::Primitive));
  // Extra type information follows the order of the members: class name and library id for _items,
  // one primitive code each for _size and _version. A system class record ends there, with no
  // library id of its own.
  s.String("TestUnitData[]").Int32(2).Byte(Code(PT::Int32)).Byte(Code(PT::Int32));
  // Member values in order: _items refers to array 3, which comes later, _size is 2 and _version
  // is 5. The two integers are bare because the metadata already gives their type.
  s.Reference(3).Int32(2).Int32(5);
  // Array type 0 is a single-dimension array, followed by rank 1 and length 4.
  s.Record(RT::BinaryArray).Int32(3).Byte(0).Int32(1).Int32(4).Byte(Code(BT::Class));
  s.String("TestUnitData").Int32(2);
  // Fills the four slots: two references and one run of two nulls.
  s.Reference(4).Reference(5).Record(RT::ObjectNullMultiple256).Byte(2);
  ClassHeader(s, 4, "TestUnitData", {{"name", BT::String}, {"isSolved", BT::Primitive}});
  s.Byte(Code(PT::Boolean)).Int32(2).Text(6, "TYT Deneme 1").Byte(1);
  // Carries only its own id 5 and the metadata id 4, then the member values. The names and types
  // come from record 4, so that record has to precede this one.
  s.Record(RT::ClassWithId).Int32(5).Int32(4).Text(7, "Çalışma").Byte(0);
  return s.End();
}

TEST(NrbfReader, ReadsAListWhoseLaterItemsReuseTheFirstItemsMetadata) {
  std::shared_ptr<NrbfObject> list = Read(TestUnitList()).AsObject();
  EXPECT_TRUE(list->objectClass().isSystemClass());
  EXPECT_EQ(list->Get("_size").As<std::int32_t>(), 2);
  std::shared_ptr<NrbfArray> items = list->Get("_items").AsArray();
  ASSERT_EQ(items->size(), 4u);  // capacity, not size
  EXPECT_TRUE(items->elements()[2].IsNull());
  EXPECT_TRUE(items->elements()[3].IsNull());
  std::shared_ptr<NrbfObject> first = items->elements()[0].AsObject();
  // The element type holds the library's name, not its stream id 2, so it can be compared with the
  // class of an item.
  EXPECT_EQ(items->elementType(),
            NrbfMemberType::Class("TestUnitData", first->objectClass().libraryName()));
  std::shared_ptr<NrbfObject> second = items->elements()[1].AsObject();
  // Both items hold the same metadata object and not equal copies of it.
  EXPECT_EQ(first->classHandle(), second->classHandle());
  EXPECT_EQ(first->objectClass().libraryName(),
            "NrbfPeer, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  EXPECT_EQ(first->Get("name").AsString(), "TYT Deneme 1");
  EXPECT_TRUE(first->Get("isSolved").As<bool>());
  EXPECT_EQ(second->Get("name").AsString(), "Çalışma");
  EXPECT_FALSE(second->Get("isSolved").As<bool>());
  // Items with a positive id, reached by reference, are not value types. The struct test below
  // covers negative ids.
  EXPECT_FALSE(first->valueType());
}

TEST(NrbfReader, ForwardReferencesAndRepeatedReferencesNameOneSharedObject) {
  NrbfTestStream s;
  s.Header(1).Library(2, "Lib");
  ClassHeader(
      s, 1, "Pair",
      {{"first", BT::Class}, {"second", BT::Class}, {"label", BT::String}, {"again", BT::String}});
  // Only the two Class members need extra information, a class name and library id each, while the
  // String members have none. The last 2 is the library of Pair itself.
  s.String("Node").Int32(2).String("Node").Int32(2).Int32(2);
  s.Reference(3).Reference(3).Text(4, "ortak").Reference(4);
  ClassHeader(s, 3, "Node", {{"value", BT::Primitive}}).Byte(Code(PT::Int32)).Int32(2).Int32(42);
  s.End();
  std::shared_ptr<NrbfObject> pair = Read(s).AsObject();
  // Identity compares the objects themselves, so two equal but separate copies of node 3 would
  // fail here.
  EXPECT_EQ(pair->Get("first").Identity(), pair->Get("second").Identity());
  EXPECT_EQ(pair->Get("first").AsObject()->Get("value").As<std::int32_t>(), 42);
  EXPECT_EQ(pair->Get("label").Identity(), pair->Get("again").Identity());
  EXPECT_EQ(pair->Get("again").AsString(), "ortak");
  // Sharing alone does not make a link weak. Nothing in node 3 leads back to the pair, so the link
  // stays strong.
  EXPECT_FALSE(pair->Get("first").IsWeakLink());
}

TEST(NrbfReader, StringRecordsAreReferencedByIdFromMembersAndStringArrays) {
  NrbfTestStream s;
  s.Header(1).Record(RT::ArraySingleString).Int32(1).Int32(4);
  // The first four records fill the four slots. The text with id 3 then stands at the top level,
  // after the reference that names it.
  s.Text(2, "bir").Reference(2).Null().Reference(3).Text(3, "iki").End();
  std::shared_ptr<NrbfArray> strings = Read(s).AsArray();
  EXPECT_EQ(strings->elementType(), NrbfMemberType::String());
  const std::vector<NrbfValue>& e = strings->elements();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].Identity(), e[1].Identity());
  EXPECT_TRUE(e[2].IsNull());
  EXPECT_EQ(e[3].AsString(), "iki");  // a reference to a string that comes later
}

// Each case describes exactly six slots, five nulls and one string, so the same bytes serve as the
// elements of an array and as the members of a class.
struct NullCase {
  const char* name;
  std::vector<std::uint8_t> records;  // the values of 6 slots
  std::vector<bool> isNull;
};

std::vector<NullCase> NullCases() {
  std::vector<std::uint8_t> text = {6, 9, 0, 0, 0, 1, 'x'};  // BinaryObjectString id 9 "x"
  // Places the string before or after the nulls. With the string last, a run that is miscounted
  // leaves it in the wrong slot or without one.
  auto with = [&text](std::vector<std::uint8_t> nulls, bool textFirst) {
    std::vector<std::uint8_t> records = textFirst ? text : nulls;
    records.insert(records.end(), textFirst ? nulls.begin() : text.begin(),
                   textFirst ? nulls.end() : text.end());
    return records;
  };
  // In these bytes 10 is a single null, 13 a run with a one-byte count and 14 a run with a
  // four-byte count. The mixed case adds up to 2 + 1 + 2 = 5 nulls; the empty run adds 0 and must
  // not use up a slot.
  return {
      {"ObjectNull each", with({10, 10, 10, 10, 10}, true), {false, true, true, true, true, true}},
      {"ObjectNullMultiple256", with({13, 5}, false), {true, true, true, true, true, false}},
      {"ObjectNullMultiple", with({14, 5, 0, 0, 0}, true), {false, true, true, true, true, true}},
      {"mixed runs",
       with({13, 2, 10, 14, 2, 0, 0, 0}, true),
       {false, true, true, true, true, true}},
      {"empty run of 256-form", with({13, 0, 13, 5}, false), {true, true, true, true, true, false}},
  };
}

TEST(NrbfReader, EveryNullFormFillsArraySlotsAndClassMembers) {
  for (const NullCase& c : NullCases()) {
    SCOPED_TRACE(c.name);
    NrbfTestStream array;
    Append(array.Header(1).Record(RT::ArraySingleObject).Int32(1).Int32(6), c.records).End();
    std::shared_ptr<NrbfArray> elements = Read(array).AsArray();
    ASSERT_EQ(elements->size(), 6u);

    NrbfTestStream object;
    object.Header(1).Library(2, "Lib");
    // The string lands on member a, typed Object, or on f, typed String, and both accept it. The
    // null runs pass over the String member c among Object members, so one run spans differing
    // types.
    ClassHeader(object, 1, "Six",
                {{"a", BT::Object},
                 {"b", BT::Object},
                 {"c", BT::String},
                 {"d", BT::Object},
                 {"e", BT::Object},
                 {"f", BT::String}});
    // The 2 is the library id that closes the class metadata; the six member values follow it.
    Append(object.Int32(2), c.records).End();
    std::shared_ptr<NrbfObject> six = Read(object).AsObject();

    for (std::size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(elements->elements()[i].IsNull(), c.isNull[i]) << "element " << i;
      EXPECT_EQ(six->value(i).IsNull(), c.isNull[i]) << "member " << i;
    }
  }
}

TEST(NrbfReader, ReadsGeneralArraysOfEveryShape) {
  NrbfTestStream s;
  s.Header(1).Record(RT::ArraySingleObject).Int32(1).Int32(3);
  // The root holds only references. The three arrays come afterwards as top-level records, so each
  // shape is read as a record of its own.
  s.Reference(2).Reference(3).Reference(4);
  // int[][] { {7, 8}, null }
  s.Record(RT::BinaryArray).Int32(2).Byte(1).Int32(1).Int32(2);
  // The inner array is given by reference to id 5, which is defined last, after two unrelated
  // arrays.
  s.Byte(Code(BT::PrimitiveArray)).Byte(Code(PT::Int32)).Reference(5).Null();
  // int[2,3] in row-major order
  s.Record(RT::BinaryArray).Int32(3).Byte(2).Int32(2).Int32(2).Int32(3);
  s.Byte(Code(BT::Primitive)).Byte(Code(PT::Int32));
  // The elements are bare integers without record bytes, as the element type is primitive. Their
  // count is the product of the lengths, 2 * 3 = 6.
  for (std::int32_t v : {0, 1, 2, 10, 11, 12})
    s.Int32(v);
  // string[] with lower bound 5
  s.Record(RT::BinaryArray).Int32(4).Byte(3).Int32(1).Int32(2).Int32(5).Byte(Code(BT::String));
  // Lengths precede lower bounds in the record, so the 2 before the 5 is the element count, and
  // these two records fill it.
  s.Text(6, "beş").Null();
  s.Record(RT::ArraySinglePrimitive).Int32(5).Int32(2).Byte(Code(PT::Int32)).Int32(7).Int32(8);
  s.End();
  std::shared_ptr<NrbfArray> root = Read(s).AsArray();
  const std::vector<NrbfValue>& arrays = root->elements();

  std::shared_ptr<NrbfArray> jagged = arrays[0].AsArray();
  EXPECT_EQ(jagged->arrayType(), NrbfArrayType::Jagged);
  EXPECT_EQ(jagged->elementType(), NrbfMemberType::PrimitiveArray(PT::Int32));
  EXPECT_EQ(jagged->elements()[0].AsArray()->elements()[1].As<std::int32_t>(), 8);
  EXPECT_TRUE(jagged->elements()[1].IsNull());

  std::shared_ptr<NrbfArray> rectangular = arrays[1].AsArray();
  EXPECT_EQ(rectangular->arrayType(), NrbfArrayType::Rectangular);
  EXPECT_EQ(rectangular->lengths(), (std::vector<std::int32_t>{2, 3}));
  // The elements are one flat list in row-major order: row 1, column 1 lies at 1 * 3 + 1 = 4,
  // which holds 11.
  EXPECT_EQ(rectangular->elements()[4].As<std::int32_t>(), 11);

  std::shared_ptr<NrbfArray> offset = arrays[2].AsArray();
  EXPECT_EQ(offset->arrayType(), NrbfArrayType::SingleOffset);
  EXPECT_EQ(offset->lowerBounds(), (std::vector<std::int32_t>{5}));
  // The lower bound is kept beside the elements and does not shift them. The element at .NET index
  // 5 is elements()[0].
  EXPECT_EQ(offset->elements()[0].AsString(), "beş");
}

TEST(NrbfReader, TheRootMayBeAStringOrAnArray) {
  NrbfTestStream text;
  text.Header(1).Text(1, "Çalışma, ğüşiöı İĞÜŞÖÇ").End();
  EXPECT_EQ(Read(text).AsString(), "Çalışma, ğüşiöı İĞÜŞÖÇ");

  NrbfTestStream ints;
  // The element type code is present even at length 0, and no element bytes follow it.
  ints.Header(1).Record(RT::ArraySinglePrimitive).Int32(1).Int32(0).Byte(Code(PT::Int32)).End();
  EXPECT_EQ(Read(ints).AsArray()->size(), 0u);
}

TEST(NrbfReader, UntypedClassMembersTakeTheirTypeFromTheirRecords) {
  NrbfTestStream s;
  s.Header(1).Library(2, "Lib");
  s.Record(RT::ClassWithMembers).Int32(1).String("Loose").Int32(3);
  s.String("count").String("name").String("inner").Int32(2);
  // Without types in the metadata, a primitive value needs a record that names its type. Bare
  // integer bytes here would be taken for a record type.
  s.Record(RT::MemberPrimitiveTyped).Byte(Code(PT::Int32)).Int32(5);
  s.Text(3, "ad").Reference(4);
  s.Record(RT::SystemClassWithMembers).Int32(4).String("System.Object").Int32(0);
  s.Record(RT::ClassWithId).Int32(5).Int32(1);  // unreferenced, reuses the untyped metadata
  s.Record(RT::MemberPrimitiveTyped).Byte(Code(PT::Boolean)).Byte(1).Null().Null().End();
  std::shared_ptr<NrbfObject> loose = Read(s).AsObject();
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(loose->objectClass().memberType(i), NrbfMemberType::Object());
  }
  EXPECT_EQ(loose->Get("count").As<std::int32_t>(), 5);
  EXPECT_EQ(loose->Get("name").AsString(), "ad");
  EXPECT_TRUE(loose->Get("inner").AsObject()->objectClass().isSystemClass());
}

// GameData's kvkkState as .NET writes it: an enum is a struct with one member value__, written
// inside its holder with a negative id, after the library record it needs.
TEST(NrbfReader, ReadsStructsNestedInPlaceAndLibrariesBetweenMembers) {
  NrbfTestStream s;
  s.Header(1).Record(RT::SystemClassWithMembersAndTypes).Int32(1).String("Holder").Int32(2);
  s.String("state").String("again").Byte(Code(BT::Object)).Byte(Code(BT::Object));
  s.Library(2, "Lib");  // between the holder's metadata and its first member value
  // The struct fills the member slot directly, so no reference names it. Its negative id still
  // identifies its metadata for the ClassWithId that follows.
  ClassHeader(s, -3, "KVKKState", {{"value__", BT::Primitive}}).Byte(Code(PT::Int32)).Int32(2);
  s.Int32(1);
  // Own id -4, metadata taken from -3, then the bare value 2 for value__.
  s.Record(RT::ClassWithId).Int32(-4).Int32(-3).Int32(2).End();
  std::shared_ptr<NrbfObject> holder = Read(s).AsObject();
  std::shared_ptr<NrbfObject> state = holder->Get("state").AsObject();
  EXPECT_TRUE(state->valueType());
  EXPECT_EQ(state->objectClass().libraryName(), "Lib");
  EXPECT_EQ(state->Get("value__").As<std::int32_t>(), 1);
  EXPECT_EQ(holder->Get("again").AsObject()->Get("value__").As<std::int32_t>(), 2);
}

TEST(NrbfReader, LinksClosingACycleAreWeakSoTheGraphIsFreed) {
  NrbfTestStream s;
  s.Header(1).Library(2, "Lib");
  // Node 1 has next = 3 and self = 1, and node 3 has next = 1 and self null. That gives one cycle
  // of two nodes and one of a single node.
  ClassHeader(s, 1, "Node", {{"next", BT::Class}, {"self", BT::Class}});
  s.String("Node").Int32(2).String("Node").Int32(2).Int32(2).Reference(3).Reference(1);
  s.Record(RT::ClassWithId).Int32(3).Int32(1).Reference(1).Null().End();
  std::weak_ptr<NrbfObject> watch;
  {
    // The strong pointers live in this inner scope, so only links inside the graph could keep the
    // nodes alive afterwards.
    NrbfValue root = Read(s);
    std::shared_ptr<NrbfObject> first = root.AsObject();
    std::shared_ptr<NrbfObject> second = first->Get("next").AsObject();
    EXPECT_EQ(second->Get("next").Identity(), first.get());
    EXPECT_EQ(first->Get("self").Identity(), first.get());
    EXPECT_FALSE(first->Get("next").IsWeakLink());
    // The link from node 3 back to 1 is the one that closes the cycle. Were it strong, the two
    // nodes would own each other and the expiry check at the end would fail.
    EXPECT_TRUE(second->Get("next").IsWeakLink());
    EXPECT_TRUE(first->Get("self").IsWeakLink());
    watch = first;
  }
  EXPECT_TRUE(watch.expired());
}

TEST(NrbfReader, ALongChainOfReferencesIsReadAndFreedWithoutDeepRecursion) {
  // Far beyond the nesting limit of 64, yet the stream is accepted: the nodes are separate
  // top-level records joined by references, and references do not nest.
  constexpr std::int32_t kNodes = 200000;
  NrbfTestStream s;
  s.Header(1).Library(2, "Lib");
  ClassHeader(s, 1, "Node", {{"next", BT::Class}}).String("Node").Int32(2).Int32(2).Reference(3);
  // Ids run from 3 because 2 is the library's. Each node names the next id before that record has
  // been read, and the last one, kNodes + 2, is written after the loop with a null.
  for (std::int32_t id = 3; id < kNodes + 2; ++id) {
    s.Record(RT::ClassWithId).Int32(id).Int32(1).Reference(id + 1);
  }
  s.Record(RT::ClassWithId).Int32(kNodes + 2).Int32(1).Null().End();
  std::weak_ptr<NrbfObject> last;
  {
    NrbfValue root = Read(s);
    std::shared_ptr<NrbfObject> node = root.AsObject();
    std::int32_t length = 1;
    while (!node->Get("next").IsNull()) {
      node = node->Get("next").AsObject();
      ++length;
    }
    // Node 1 plus ids 3 to 200002 makes 200001 nodes.
    EXPECT_EQ(length, kNodes + 1);
    last = node;
  }
  // Watches the far end of the chain, so expiry shows that the release ran through all the nodes.
  // Freeing them by nested destructor calls would go as many levels deep.
  EXPECT_TRUE(last.expired());
}

TEST(NrbfReader, IllFormedUtf8InStringsBecomesReplacementCharacters) {
  NrbfTestStream s;
  // The length prefix 4 counts bytes. C3 opens a two-byte sequence, but 28 is a plain parenthesis
  // and no continuation byte, so only C3 is replaced and the parenthesis stays.
  s.Header(1).Record(RT::BinaryObjectString).Int32(1).Bytes({4, 'a', 0xC3, 0x28, 'b'}).End();
  EXPECT_EQ(Read(s).AsString(), "a\xEF\xBF\xBD(b");
}

TEST(NrbfReader, LimitsBoundNestingAndSlots) {
  auto nested = [](int depth) {
    NrbfTestStream s;
    s.Header(1).Library(2, "Lib");
    // The root class S is at depth 0 and each ClassWithId fills the inner member of the one before
    // it, so the struct with id -level is at depth level.
    ClassHeader(s, 1, "S", {{"inner", BT::Class}}).String("S").Int32(2).Int32(2);
    for (int level = 1; level <= depth; ++level)
      s.Record(RT::ClassWithId).Int32(-level).Int32(1);
    s.Null().End();
    return s;
  };
  // The null that ends `depth` nested structs is itself a record at depth + 1.
  NrbfReader::Limits limits;
  limits.maxDepth = 10;
  // With nested(9) the closing null is at depth 10, equal to the limit and accepted. One more
  // struct puts it at 11.
  EXPECT_NO_THROW(NrbfReader::Read(nested(9).bytes(), limits));
  EXPECT_THROW(NrbfReader::Read(nested(10).bytes(), limits), NrbfError);
  // The same boundary under the default limit of 64: the null is at depth 64 here and at 65 in the
  // next line.
  EXPECT_NO_THROW(NrbfReader::Read(nested(63).bytes()));
  EXPECT_THROW(NrbfReader::Read(nested(64).bytes()), NrbfError);

  limits = NrbfReader::Limits();
  // That is 3 members of the list, 4 array slots with the nulls included, and 2 members in each of
  // 2 items, 11 in all. A limit of exactly 11 passes and 10 fails.
  limits.maxSlots = 3 + 4 + 2 * 2;  // TestUnitList: the list, its items, two items
  EXPECT_NO_THROW(NrbfReader::Read(TestUnitList().bytes(), limits));
  limits.maxSlots -= 1;
  EXPECT_THROW(NrbfReader::Read(TestUnitList().bytes(), limits), NrbfError);
}

TEST(NrbfReader, EveryTruncationOfAValidStreamIsAnError) {
  const std::vector<std::uint8_t> whole = TestUnitList().bytes();
  // Shows first that the whole stream is valid, so each failure below is due to the cut.
  ASSERT_NO_THROW(NrbfReader::Read(whole));
  for (std::size_t length = 0; length < whole.size(); ++length) {
    std::vector<std::uint8_t> prefix(whole.begin(), whole.begin() + length);
    try {
      NrbfReader::Read(prefix);
      ADD_FAILURE() << "a prefix of " << length << " bytes was read";
    } catch (const NrbfError& error) {
      // The reported position may be the end of the prefix or the start of the item that was cut
      // short, but it cannot lie beyond the bytes given.
      EXPECT_LE(error.offset(), length) << error.what();
    }
  }
}

// The message is a fragment that the error text must contain, while the offset must match exactly.
struct BadStream {
  const char* name;
  NrbfTestStream stream;
  const char* message;
  std::size_t offset;
};

// The stream prefix most cases share: a header (17 bytes) and an object array of `length`
// slots (9 bytes), so the first element record starts at byte 26.
NrbfTestStream ObjectArray(std::int32_t length) {
  NrbfTestStream s;
  s.Header(1).Record(RT::ArraySingleObject).Int32(1).Int32(length);
  return s;
}

// Two nodes linking to each other; `lastNext` is the id the second node links to.
NrbfTestStream Cycle(std::int32_t rootId, std::int32_t lastNext = 1) {
  NrbfTestStream s;
  s.Header(rootId).Library(2, "Lib");
  s.Record(RT::ClassWithMembersAndTypes).Int32(1).String("Node").Int32(1).String("next");
  s.Byte(Code(BT::Class)).String("Node").Int32(2).Int32(2).Reference(3);
  s.Record(RT::ClassWithMembersAndTypes).Int32(3).String("Node").Int32(2).String("next");
  s.String("back").Byte(Code(BT::Class)).Byte(Code(BT::Class)).String("Node").Int32(2);
  s.String("Node").Int32(2).Int32(2).Reference(1).Reference(lastNext);
  return s.End();
}

// A system class with one member of `type`; the type code is byte 30, what follows byte 31.
NrbfTestStream Holder(BT type) {
  NrbfTestStream s;
  s.Header(1).Record(RT::SystemClassWithMembersAndTypes).Int32(1).String("H").Int32(1);
  s.String("m").Byte(Code(type));
  return s;
}

std::vector<BadStream> BadStreams() {
  constexpr std::uint8_t kMethodCall = 21;
  std::vector<BadStream> cases;
  // Takes the stream by value, so chained temporaries are copied or moved into the table and
  // outlive the expression that built them.
  auto add = [&cases](const char* name, NrbfTestStream s, const char* message, std::size_t offset) {
    cases.push_back({name, std::move(s), message, offset});
  };

  add("empty stream", NrbfTestStream(), "empty stream", 0);
  add("no header", NrbfTestStream().End(), "does not start with a header", 0);
  // The major version follows the type byte, the root id and the header id, at 1 + 4 + 4 = 9.
  add("version 2.0",
      NrbfTestStream().Record(RT::SerializedStreamHeader).Int32(1).Int32(-1).Int32(2).Int32(0),
      "version 2.0", 9);
  add("root id 0", NrbfTestStream().Header(0).End(), "root id is 0", 1);
  add("root names no record", NrbfTestStream().Header(5).Text(1, "a").End(), "names no record", 1);
  // The header's 17 bytes plus a text record of 1 + 4 + 1 + 1 = 7 end at 24, where the next record
  // is expected.
  add("no end record", NrbfTestStream().Header(1).Text(1, "a"), "stream ends", 24);
  add("bytes after the end", NrbfTestStream().Header(1).Text(1, "a").End().Byte(0),
      "follow the end", 25);
  add("unknown record type", NrbfTestStream().Header(1).Byte(99), "record type 99", 17);
  add("reference at the top level", NrbfTestStream().Header(1).Reference(1),
      "cannot stand at the top level", 17);
  add("method call at the top level", NrbfTestStream().Header(1).Byte(kMethodCall),
      "cannot stand at the top level", 17);
  // The same byte gives another message than at the top level, because inside an array the reader
  // is looking for a value.
  add("method call as an element", ObjectArray(1).Byte(kMethodCall), "remoting method", 26);
  add("second header as an element", ObjectArray(1).Header(1), "record type 0 cannot hold", 26);
  add("end record as an element", ObjectArray(1).End(), "record type 11 cannot hold", 26);
  // A zero id is reported at the id field, byte 18. The duplicate id in the next case is reported
  // at the start of the second record, byte 24.
  add("object id 0", NrbfTestStream().Header(1).Text(0, "a").End(), "object id 0", 18);
  add("id defined twice", NrbfTestStream().Header(1).Text(1, "a").Text(1, "b").End(),
      "defined twice", 24);
  add("library defined twice", NrbfTestStream().Header(1).Library(2, "L").Library(2, "M"),
      "library id 2 is defined twice", 24);
  add("library id not positive", NrbfTestStream().Header(1).Library(0, "L"), "not positive", 17);
  add("library without a name", NrbfTestStream().Header(1).Library(2, ""), "name is empty", 17);
  add("dangling reference", ObjectArray(1).Reference(7).End(), "reference to id 7", 26);
  // Both fail after a cycle was read; nothing of it may leak (the sanitizer build checks).
  add("cycle, then a root that names no record", Cycle(99), "root id 99 names no record", 1);
  // The first node's record ends at byte 64 and the second's reference to node 1 takes bytes 112
  // to 116, so the reference to 9 starts at 117.
  add("cycle, then a dangling reference", Cycle(1, 9), "reference to id 9", 117);
  add("reference to id 0", ObjectArray(1).Reference(0).End(), "not positive", 26);
  add("reference to a negative id", ObjectArray(1).Reference(-3).End(), "not positive", 26);
  add("unknown metadata id",
      NrbfTestStream().Header(1).Record(RT::ClassWithId).Int32(1).Int32(5).End(), "metadata id 5",
      22);
  // The class name C takes bytes 31 and 32, its length and one letter, which puts the library id
  // at 33.
  add("unknown library id", Holder(BT::Class).String("C").Int32(9), "library id 9", 33);
  add("primitive type 4", Holder(BT::Primitive).Byte(4), "primitive type code 4", 31);
  add("primitive type String", Holder(BT::Primitive).Byte(18), "primitive type code 18", 31);
  add("binary type 8", Holder(static_cast<BT>(8)), "binary type code 8", 30);
  add("typed record of type Null", ObjectArray(1).Record(RT::MemberPrimitiveTyped).Byte(17),
      "primitive type code 17", 27);
  // Primitive elements have a minimum size, so the claimed length can be checked against the bytes
  // left before memory is set aside for it.
  add("huge primitive array",
      NrbfTestStream().Header(1).Record(RT::ArraySinglePrimitive).Int32(1).Int32(INT32_MAX).Byte(8),
      "array length 2147483647 needs more bytes", 22);
  add("negative array length", ObjectArray(-1), "array length -1 is negative", 22);
  add("huge member count",
      NrbfTestStream()
          .Header(1)
          .Record(RT::SystemClassWithMembers)
          .Int32(1)
          .String("C")
          .Int32(INT32_MAX),
      "member count 2147483647 needs more bytes", 24);
  // A single null run of five bytes could fill all these slots, so the bytes left do not bound the
  // length. The default limit of 2^22 = 4194304 slots does.
  add("huge object array", ObjectArray(INT32_MAX).Record(RT::ObjectNullMultiple).Int32(INT32_MAX),
      "more than 4194304 member and element slots", 22);
  // The product of the two lengths is close to 2^62, which no 32-bit count can hold. The error
  // points at the first length, after the array type at byte 22 and the rank at 23.
  add("huge rectangular array",
      NrbfTestStream()
          .Header(1)
          .Record(RT::BinaryArray)
          .Int32(1)
          .Byte(2)
          .Int32(2)
          .Int32(INT32_MAX)
          .Int32(INT32_MAX)
          .Byte(Code(BT::Object)),
      "member and element slots", 27);
  // String lengths are stored seven bits per byte, lowest first. Four FF bytes give 28 one bits
  // and 07 adds three more, which makes 2^31 - 1, a legal length that the stream cannot supply.
  add("huge string",
      NrbfTestStream()
          .Header(1)
          .Record(RT::BinaryObjectString)
          .Int32(1)
          .Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07}),
      "string of 2147483647 bytes", 22);
  // 0F adds a fourth high bit, for 2^32 - 1, so the length itself is out of range whatever the
  // stream holds.
  add("string length beyond 2^31-1",
      NrbfTestStream()
          .Header(1)
          .Record(RT::BinaryObjectString)
          .Int32(1)
          .Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}),
      "beyond 2^31-1", 22);
  add("string length prefix of 6 bytes",
      NrbfTestStream()
          .Header(1)
          .Record(RT::BinaryObjectString)
          .Int32(1)
          .Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}),
      "longer than 5 bytes", 22);
  // A run of 3 in an array with 2 free slots is 1 too many. The offset is that of the run record,
  // not of its count.
  add("null run overruns the array", ObjectArray(2).Record(RT::ObjectNullMultiple256).Byte(3),
      "overruns the array by 1", 26);
  add("null run overruns the members", Holder(BT::Object).Record(RT::ObjectNullMultiple256).Byte(2),
      "covers more than the 1 members left", 31);
  // This form has a signed count, so -1 has to be refused rather than taken as a very large
  // unsigned number.
  add("null run of -1", ObjectArray(2).Record(RT::ObjectNullMultiple).Int32(-1), "null run of -1",
      26);
  add("array type 6", NrbfTestStream().Header(1).Record(RT::BinaryArray).Int32(1).Byte(6),
      "array type code 6", 22);
  add("rank 2 for a single array",
      NrbfTestStream().Header(1).Record(RT::BinaryArray).Int32(1).Byte(0).Int32(2),
      "rank 2 does not fit a Single array", 23);
  add("rank 0", NrbfTestStream().Header(1).Record(RT::BinaryArray).Int32(1).Byte(2).Int32(0),
      "rank 0", 23);
  // One above 32, the largest rank a .NET array can have.
  add("rank 33", NrbfTestStream().Header(1).Record(RT::BinaryArray).Int32(1).Byte(2).Int32(33),
      "rank 33", 23);
  add("class record in a string array",
      NrbfTestStream()
          .Header(1)
          .Record(RT::ArraySingleString)
          .Int32(1)
          .Int32(1)
          .Record(RT::SystemClassWithMembers)
          .Int32(2)
          .String("O")
          .Int32(0)
          .End(),
      "must be a string, not object O", 26);
  // Id 1 exists, being the array itself, so the fault is the kind of the target and not a dangling
  // reference.
  add("reference from a string array to an array",
      NrbfTestStream().Header(1).Record(RT::ArraySingleString).Int32(1).Int32(1).Reference(1).End(),
      "must name a string, not array", 26);
  add("typed primitive in a string member",
      Holder(BT::String).Record(RT::MemberPrimitiveTyped).Byte(8).Int32(1),
      "must be a string, not Int32", 31);
  // C5 opens a two-byte sequence and 41 is no continuation byte. A string would get a replacement
  // character here, but a Char is refused.
  add("Char that is not UTF-8",
      ObjectArray(1).Record(RT::MemberPrimitiveTyped).Byte(3).Bytes({0xC5, 0x41}),
      "not well-formed UTF-8", 28);
  // These four bytes are well-formed UTF-8 for U+1F600, which takes two UTF-16 units, and a .NET
  // Char holds one.
  add("Char of four bytes",
      ObjectArray(1).Record(RT::MemberPrimitiveTyped).Byte(3).Bytes({0xF0, 0x9F, 0x98, 0x80}),
      "one UTF-16 character", 28);
  // The last byte 3F leaves the two kind bits at 0 and sets all 62 tick bits, so the ticks are out
  // of range while the kind is valid.
  add("DateTime beyond MaxValue",
      ObjectArray(1)
          .Record(RT::MemberPrimitiveTyped)
          .Byte(13)
          .Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F}),
      "beyond DateTime.MaxValue", 28);
  // Digits are required on both sides of a point, and exponents, plus signs and spaces are
  // refused. The last text is 2^96, one more than the largest .NET Decimal.
  for (const char* text :
       {"", "-", "1.", ".5", "1.2.3", "1e5", "+1", " 1", "79228162514264337593543950336"}) {
    NrbfTestStream s = ObjectArray(1).Record(RT::MemberPrimitiveTyped).Byte(5).String(text);
    add("bad Decimal text", s, "Decimal text", 28);
  }
  return cases;
}

TEST(NrbfReader, RejectsMalformedStreamsNamingTheFaultAndItsOffset) {
  for (const BadStream& bad : BadStreams()) {
    SCOPED_TRACE(bad.name);
    try {
      // Only NrbfError is caught, so an exception of another type also fails the test.
      Read(bad.stream);
      ADD_FAILURE() << "read without error";
    } catch (const NrbfError& error) {
      EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << error.what();
      EXPECT_EQ(error.offset(), bad.offset) << error.what();
    }
  }
}

}  // namespace
}  // namespace storage
