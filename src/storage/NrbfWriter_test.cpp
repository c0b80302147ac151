/*
 * Checks the bytes NrbfWriter produces in three ways: against two streams captured from
 * BinaryFormatter, against expected streams spelled out record by record with NrbfTestStream, and
 * by reading the output back with NrbfReader. Class, New and Struct build the object graphs by
 * hand, and EveryKindOfValue joins them into one large graph that two tests share. The last tests
 * cover the nesting limit, a very long chain of objects, and a table of graphs for which Write
 * must throw NrbfError.
 */
#include "storage/NrbfWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/NrbfArray.h"
#include "storage/NrbfEquivalence.h"
#include "storage/NrbfObject.h"
#include "storage/NrbfReader.h"
#include "storage/NrbfTestStream.h"

namespace storage {
namespace {

using MT = NrbfMemberType;
using PT = NrbfPrimitiveType;
using RT = NrbfRecordType;

// The byte-for-byte tests compare this text as part of the captured streams, so changing one
// character here makes them fail.
constexpr const char* kLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Joins the lines first and then takes two digits at a time, so a line may end in the middle of a
// byte: "0a" gives 10. An odd last digit is dropped, and a pair that does not start with a number
// makes std::stoi throw.
std::vector<std::uint8_t> FromHex(std::initializer_list<const char*> lines) {
  std::string hex;
  for (const char* line : lines)
    hex += line;
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

// The order of the members matters: it is the order in which New fills an object's values and in
// which the writer lists the names.
std::shared_ptr<const NrbfClass> Class(const std::string& name, const std::string& library,
                                       std::vector<std::pair<std::string, MT>> members) {
  auto objectClass = std::make_shared<NrbfClass>(name, library);
  for (auto& [member, type] : members)
    objectClass->Add(member, type);
  return objectClass;
}

// Fills the members by position, so values must follow the order given to Class and must not
// outnumber the members. Members beyond the end of the list keep what Make gave them, which is
// null: New(pair, {}) below is expected to write two null records.
std::shared_ptr<NrbfObject> New(const std::shared_ptr<const NrbfClass>& objectClass,
                                std::vector<NrbfValue> values) {
  auto object = NrbfObject::Make(objectClass);
  for (std::size_t i = 0; i < values.size(); ++i)
    object->value(i) = std::move(values[i]);
  return object;
}

// Differs from New only in the value type flag. The flag makes the writer treat the object as a
// struct nested in its holder, which is why the depth test builds its levels with Struct while the
// long chain uses ordinary objects.
std::shared_ptr<NrbfObject> Struct(const std::shared_ptr<const NrbfClass>& objectClass,
                                   std::vector<NrbfValue> values) {
  auto object = New(objectClass, std::move(values));
  object->setValueType(true);
  return object;
}

// Writes, reads back and writes again: the graph must survive and the bytes must not change.
void ExpectRoundTrip(const NrbfValue& graph) {
  std::vector<std::uint8_t> bytes = NrbfWriter::Write(graph);
  NrbfValue back = NrbfReader::Read(bytes);
  // FirstDifference answers with an empty string when the graphs agree, so a failure prints where
  // they part.
  EXPECT_EQ(NrbfEquivalence::FirstDifference(graph, back), "");
  // The second write starts from what the reader rebuilt, so it also catches a detail that the
  // reader loses but the equivalence check does not compare.
  EXPECT_EQ(NrbfWriter::Write(back), bytes);
}

// What Mono's BinaryFormatter writes for a signed-in GameData (see interop/NrbfPeer.cs).
const std::vector<std::uint8_t> kMonoGameData = FromHex({
    "0001000000ffffffff01000000000000000c0200000046417373656d626c792d4353686172702c2056657273",
    "696f6e3d302e302e302e302c2043756c747572653d6e65757472616c2c205075626c69634b6579546f6b656e",
    "3d6e756c6c05010000000847616d6544617461060000000d69734c6f67696e65644f6e63650e6c6173744261",
    "636b75704461746505656d61696c0a666972656261736549640a6c6173744578616d4964096b766b6b537461",
    "7465000001010004010d08094b564b4b537461746502000000020000000190483186cb46dc48060300000017",
    "c3b6c49f72656e636940c3b6726e656b2e636f6d2e747206040000001c587939516d324c6b50306142634465",
    "466748694a6b4c6d4e6f5071312a00000005fbffffff094b564b4b5374617465010000000776616c75655f5f",
    "000802000000010000000b",
});

// ... and for a List<TestUnitData> of 5 records with capacity 8.
const std::vector<std::uint8_t> kMonoTestUnitDatas = FromHex({
    "0001000000ffffffff01000000000000000c0200000046417373656d626c792d4353686172702c2056657273",
    "696f6e3d302e302e302e302c2043756c747572653d6e65757472616c2c205075626c69634b6579546f6b656e",
    "3d6e756c6c04010000007953797374656d2e436f6c6c656374696f6e732e47656e657269632e4c6973746031",
    "5b5b54657374556e6974446174612c20417373656d626c792d4353686172702c2056657273696f6e3d302e30",
    "2e302e302c2043756c747572653d6e65757472616c2c205075626c69634b6579546f6b656e3d6e756c6c5d5d",
    "03000000065f6974656d73055f73697a65085f76657273696f6e0400000e54657374556e6974446174615b5d",
    "020000000808090300000005000000050000000703000000000100000008000000040c54657374556e697444",
    "61746102000000090400000009050000000906000000090700000009080000000d0305040000000c54657374",
    "556e69744461746102000000046e616d65086973536f6c7665640100010200000006090000000c5459542044",
    "656e656d65203101010500000004000000060a0000000c5459542044656e656d652032000106000000040000",
    "00060b00000024c387616cc4b1c59f6d612c20c49fc3bcc59f69c3b6c4b120c4b0c49ec39cc59ec396c38701",
    "010700000004000000060c00000000000108000000040000000a010b",
});

// Builds by hand the graph that the captured GameData stream holds. The member order, the declared
// types and the values all have to agree with the capture, since the comparison covers the whole
// stream.
TEST(NrbfWriter, WritesAFreshGameDataByteForByteAsBinaryFormatterDoes) {
  // An enum value is modelled as a struct whose single member value__ holds the number, here 1.
  auto kvkkState = Class("KVKKState", kLibrary, {{"value__", MT::Primitive(PT::Int32)}});
  auto gameData = Class("GameData", kLibrary,
                        {{"isLoginedOnce", MT::Primitive(PT::Boolean)},
                         {"lastBackupDate", MT::Primitive(PT::DateTime)},
                         {"email", MT::String()},
                         {"firebaseId", MT::String()},
                         {"lastExamId", MT::Primitive(PT::Int32)},
                         {"kvkkState", MT::Class("KVKKState", kLibrary)}});
  auto root = New(
      gameData,
      {NrbfValue::Boolean(true),
       NrbfValue::DateTime(NrbfDateTime::FromTicks(638463087123450000, NrbfDateTimeKind::Utc)),
       NrbfValue::String("öğrenci@örnek.com.tr"), NrbfValue::String("Xy9Qm2LkP0aBcDeFgHiJkLmNoPq1"),
       NrbfValue::Int32(42), NrbfValue::Object(Struct(kvkkState, {NrbfValue::Int32(1)}))});
  EXPECT_EQ(NrbfWriter::Write(NrbfValue::Object(root)), kMonoGameData);
}

// Covers a list whose backing array is longer than its contents: _size says 5 while _items has 8
// slots, and the three unused slots must be written as nulls.
TEST(NrbfWriter, WritesAFreshListWithSpareCapacityByteForByteAsBinaryFormatterDoes) {
  auto unit = Class("TestUnitData", kLibrary,
                    {{"name", MT::String()}, {"isSolved", MT::Primitive(PT::Boolean)}});
  auto list =
      Class(std::string("System.Collections.Generic.List`1[[TestUnitData, ") + kLibrary + "]]", "",
            {{"_items", MT::Class("TestUnitData[]", kLibrary)},
             {"_size", MT::Primitive(PT::Int32)},
             {"_version", MT::Primitive(PT::Int32)}});
  auto items = NrbfArray::Make(MT::Class("TestUnitData", kLibrary));
  // The fourth name is empty but present, while the fifth record below has a null name. The two
  // must stay distinct in the output.
  const char* names[] = {"TYT Deneme 1", "TYT Deneme 2", "Çalışma, ğüşiöı İĞÜŞÖÇ", ""};
  for (int i = 0; i < 4; ++i) {
    // The even test gives isSolved the values true, false, true, false for the first four records;
    // the fifth is set to true separately.
    items->elements().push_back(NrbfValue::Object(
        New(unit, {NrbfValue::String(names[i]), NrbfValue::Boolean(i % 2 == 0)})));
  }
  items->elements().push_back(
      NrbfValue::Object(New(unit, {NrbfValue(), NrbfValue::Boolean(true)})));
  // Growing from 5 to 8 elements appends three default values, which are null, and so stands for
  // the spare capacity.
  items->elements().resize(8);
  auto root = New(list, {NrbfValue::Array(items), NrbfValue::Int32(5), NrbfValue::Int32(5)});
  EXPECT_EQ(NrbfWriter::Write(NrbfValue::Object(root)), kMonoTestUnitDatas);
}

// Unlike the two tests above, this one needs no hand-built graph: the reader must keep everything
// the writer depends on, such as member order, array length and struct flags, or the rewritten
// bytes would differ.
TEST(NrbfWriter, RewritesWhatItReadFromBinaryFormatterUnchanged) {
  for (const std::vector<std::uint8_t>* mono : {&kMonoGameData, &kMonoTestUnitDatas}) {
    EXPECT_EQ(NrbfWriter::Write(NrbfReader::Read(*mono)), *mono);
  }
}

// BinaryFormatter's id counter also advances when it meets an object or string again (unless
// it is the one it met last), so later ids skip numbers; the bytes must skip them too.
TEST(NrbfWriter, NumbersIdsAsBinaryFormatterDoes) {
  auto empty = Class("System.Object", "", {});
  auto a = New(empty, {});
  auto c = New(empty, {});
  NrbfValue s = NrbfValue::String("s");
  // Traced in order with the array as id 1: a takes 2 and its repeat nothing, s takes 3 and its
  // repeat nothing, a after s uses up 4, s after a uses up 5, and c gets 6. The repeats are still
  // written as references to 2 and 3.
  auto array = NrbfArray::Make(MT::Object(), {NrbfValue::Object(a), NrbfValue::Object(a), s, s,
                                              NrbfValue::Object(a), s, NrbfValue::Object(c)});
  NrbfTestStream expected;
  expected.Header(1).Record(RT::ArraySingleObject).Int32(1).Int32(7);
  expected.Reference(2).Reference(2);  // the same object twice in a row takes no new id
  // A string is written in place where it is first met, whereas an object element is only a
  // reference and its own record follows after the array.
  expected.Text(3, "s").Reference(3);
  expected.Reference(2).Reference(3);  // met again after others: ids 4 and 5 are used up
  expected.Reference(6);
  // The waiting objects come in the order they were met. The first one carries the class
  // description; the second names object 2 as the place to find it and so repeats neither the
  // class name nor the members.
  expected.Record(RT::SystemClassWithMembersAndTypes).Int32(2).String("System.Object").Int32(0);
  expected.Record(RT::ClassWithId).Int32(6).Int32(2).End();
  EXPECT_EQ(NrbfWriter::Write(NrbfValue::Array(array)), expected.bytes());
}

// One case: how many nulls in a row, and the exact bytes of the record that has to stand for them.
struct NullRun {
  std::size_t count;
  std::vector<std::uint8_t> record;
};

TEST(NrbfWriter, WritesEachRunOfNullElementsAsOneRecordOfTheSmallestForm) {
  // The first byte is the record type: 10 is a single null, 13 is followed by a one-byte count and
  // 14 by a four-byte count with the low byte first. The cases sit on the borders: 255 still fits
  // one byte, 256 does not, and 300 is 44 + 1 * 256.
  const NullRun runs[] = {
      {1, {10}}, {2, {13, 2}}, {255, {13, 255}}, {256, {14, 0, 1, 0, 0}}, {300, {14, 44, 1, 0, 0}},
  };
  for (const NullRun& run : runs) {
    SCOPED_TRACE(run.count);
    // Object and string arrays have different header records but must compress nulls alike, so
    // each run is tried in both.
    for (MT type : {MT::Object(), MT::String()}) {
      auto array = NrbfArray::Make(type, std::vector<NrbfValue>(run.count));
      NrbfTestStream expected;
      expected.Header(1)
          .Record(type == MT::Object() ? RT::ArraySingleObject : RT::ArraySingleString)
          .Int32(1)
          .Int32(static_cast<std::int32_t>(run.count));
      for (std::uint8_t byte : run.record)
        expected.Byte(byte);
      EXPECT_EQ(NrbfWriter::Write(NrbfValue::Array(array)), expected.End().bytes());
    }
  }
  // Null members are one ObjectNull each.
  auto pair = Class("Pair", "", {{"a", MT::String()}, {"b", MT::String()}});
  NrbfTestStream expected;
  expected.Header(1).Record(RT::SystemClassWithMembersAndTypes).Int32(1).String("Pair").Int32(2);
  // After the two names come the type bytes of the members, 1 for String each, and then two
  // separate null records. In an array the same two nulls would share one record.
  expected.String("a").String("b").Byte(1).Byte(1).Null().Null().End();
  EXPECT_EQ(NrbfWriter::Write(NrbfValue::Object(New(pair, {}))), expected.bytes());
}

// A graph with one of everything the model holds.
NrbfValue EveryKindOfValue() {
  // Mostly values at the edge of their type, such as negative zero, the smallest positive float
  // and the largest tick count, since these are the first to suffer from a lossy conversion. Int32
  // has to stay at index 6, because arrays[6] is used below as an Int32 array.
  std::vector<NrbfValue> primitives = {
      NrbfValue::Boolean(true),
      NrbfValue::Byte(200),
      NrbfValue::Char(U'ş'),
      NrbfValue::Decimal("-79228162514264337593543950335"),
      NrbfValue::Double(-0.0),
      NrbfValue::Int16(-300),
      NrbfValue::Int32(INT32_MIN),
      NrbfValue::Int64(INT64_MAX),
      NrbfValue::SByte(-7),
      NrbfValue::Single(1e-45f),
      NrbfValue::TimeSpan(INT64_MIN),
      NrbfValue::DateTime(
          NrbfDateTime::FromTicks(NrbfDateTime::kMaxTicks, NrbfDateTimeKind::Local)),
      NrbfValue::UInt16(65535),
      NrbfValue::UInt32(4000000000u),
      NrbfValue::UInt64(UINT64_MAX),
  };
  // Both classes get the same values under the same names, but one declares the exact primitive
  // type and the other declares Object, so each primitive is written once unboxed and once boxed.
  // Each type occurs once in the list, which keeps the member names distinct.
  auto typedClass = std::make_shared<NrbfClass>("Typed", kLibrary);
  auto boxedClass = std::make_shared<NrbfClass>("Boxed", kLibrary);
  for (const NrbfValue& value : primitives) {
    std::string name(NrbfPrimitiveTypeName(value.primitiveType()));
    typedClass->Add(name, MT::Primitive(value.primitiveType()));
    boxedClass->Add(name, MT::Object());
  }
  auto typed = NrbfObject::Make(typedClass);
  auto boxed = NrbfObject::Make(boxedClass);
  std::vector<NrbfValue> arrays;
  for (std::size_t i = 0; i < primitives.size(); ++i) {
    typed->value(i) = primitives[i];
    boxed->value(i) = primitives[i];
    arrays.push_back(NrbfValue::Array(NrbfArray::Make(MT::Primitive(primitives[i].primitiveType()),
                                                      {primitives[i], primitives[i]})));
  }

  // Slots 0 and 3 hold the very same string, while the last slot is a new string with equal text.
  // The sharing test relies on these positions to tell identity from equality.
  NrbfValue shared = NrbfValue::String("Çalışma, ğüşiöı İĞÜŞÖÇ");
  auto strings = NrbfArray::Make(MT::String(), {shared, NrbfValue(), NrbfValue::String(""), shared,
                                                NrbfValue::String(shared.AsString())});

  auto answer = Class("QuestionAnswer", kLibrary, {{"value__", MT::Primitive(PT::Int32)}});
  std::string pairName =
      std::string("System.Collections.Generic.KeyValuePair`2[[QuestionAnswer, ") + kLibrary +
      "],[System.String]]";
  auto pair = Class(pairName, "",
                    {{"key", MT::Class("QuestionAnswer", kLibrary)}, {"value", MT::String()}});
  // Structs inside structs inside an array: each pair holds an enum struct as its key. Key 1 has a
  // null value, and the other two share one string with the strings array.
  auto pairs = NrbfArray::Make(MT::SystemClass(pairName));
  for (int key = 0; key < 3; ++key) {
    pairs->elements().push_back(
        NrbfValue::Object(Struct(pair, {NrbfValue::Object(Struct(answer, {NrbfValue::Int32(key)})),
                                        key == 1 ? NrbfValue() : shared})));
  }

  auto node = std::make_shared<NrbfClass>("Node", kLibrary);
  node->Add("label", MT::String()).Add("next", MT::Class("Node", kLibrary));
  auto first = New(node, {NrbfValue::String("bir")});
  auto second = New(node, {NrbfValue::String("iki"), NrbfValue::Object(first)});
  // Only one of the two links may own its target, or the nodes would keep each other alive
  // forever. The list of everything holds the first node, so the weak link stays valid after this
  // function returns.
  second->value(1).MakeWeak();  // closes the ring
  first->value(1) = NrbfValue::Object(second);

  // The same Int32 array stands in two slots with a null between them, so the second slot must
  // come back as the same array and not as a copy.
  auto jagged = NrbfArray::Make(MT::PrimitiveArray(PT::Int32), {arrays[6], NrbfValue(), arrays[6]});
  jagged->SetShape(NrbfArrayType::Jagged, {}, {});
  auto rectangular = NrbfArray::Make(MT::Primitive(PT::Int32));
  // Elements of a multidimensional array are kept in one flat list, so a shape of 2 by 3 needs
  // exactly these six.
  for (std::int32_t v = 0; v < 6; ++v)
    rectangular->elements().push_back(NrbfValue::Int32(v));
  rectangular->SetShape(NrbfArrayType::Rectangular, {2, 3}, {});
  auto offset = NrbfArray::Make(MT::String(), {shared, NrbfValue()});
  // The first list gives the lengths, 1 * 2 = 2 elements, and the second the lower bound of each
  // dimension, which need not be zero and may be negative.
  offset->SetShape(NrbfArrayType::RectangularOffset, {1, 2}, {5, -1});
  auto emptyGrid = NrbfArray::Make(MT::Object());
  // One zero length makes the whole grid empty, 3 * 0 = 0 elements, yet both lengths must survive
  // the round trip.
  emptyGrid->SetShape(NrbfArrayType::Rectangular, {3, 0}, {});
  auto classArray =
      NrbfArray::Make(MT::Class("Node", kLibrary),
                      {NrbfValue::Object(first), NrbfValue(), NrbfValue::Object(second)});

  // Makes a new class object on every call, so the sets built below never share one. Two of them
  // have equal descriptions and the one between them lacks Elements under the same class name,
  // which means the writer cannot match classes by address or by name alone.
  auto hashSet = [](bool everHeld) {
    std::vector<std::pair<std::string, MT>> members = {{"Version", MT::Primitive(PT::Int32)},
                                                       {"Capacity", MT::Primitive(PT::Int32)}};
    if (everHeld) members.emplace_back("Elements", MT::PrimitiveArray(PT::Int32));
    return Class("HashSet`1[[System.Int32]]", "System.Core", members);
  };
  auto sets = NrbfArray::Make(
      MT::Object(),
      {NrbfValue::Object(New(hashSet(true), {NrbfValue::Int32(1), NrbfValue::Int32(3), arrays[6]})),
       NrbfValue::Object(New(hashSet(false), {NrbfValue::Int32(0), NrbfValue::Int32(0)})),
       NrbfValue::Object(
           New(hashSet(true), {NrbfValue::Int32(2), NrbfValue::Int32(3), arrays[6]}))});

  // The sharing test picks entries by position: 2 is the strings, 3 the pairs, 4 the first node,
  // 10 the sets and 11 the boxed enum. Add new entries after these, or adjust the indexes there.
  std::vector<NrbfValue> everything = {
      NrbfValue::Object(typed),      NrbfValue::Object(boxed),
      NrbfValue::Array(strings),     NrbfValue::Array(pairs),
      NrbfValue::Object(first),      NrbfValue::Array(jagged),
      NrbfValue::Array(rectangular), NrbfValue::Array(offset),
      NrbfValue::Array(emptyGrid),   NrbfValue::Array(classArray),
      NrbfValue::Array(sets),        NrbfValue::Object(Struct(answer, {NrbfValue::Int32(4)}))};
  everything.insert(everything.end(), primitives.begin(), primitives.end());
  everything.insert(everything.end(), arrays.begin(), arrays.end());
  return NrbfValue::Array(NrbfArray::Make(MT::Object(), everything));
}

// Besides the large graph, a bare string and an empty primitive array are tried as roots, since a
// root does not have to be a class object.
TEST(NrbfWriter, EveryKindOfValueSurvivesAWriteAndARead) {
  ExpectRoundTrip(EveryKindOfValue());
  ExpectRoundTrip(NrbfValue::String("kök"));
  ExpectRoundTrip(NrbfValue::Array(NrbfArray::Make(MT::Primitive(PT::Byte))));
}

TEST(NrbfWriter, KeepsSharingAndWritesLaterObjectsOfAClassWithItsFirstMetadata) {
  NrbfValue graph = EveryKindOfValue();
  NrbfValue back = NrbfReader::Read(NrbfWriter::Write(graph));
  const std::vector<NrbfValue>& top = back.AsArray()->elements();
  const std::vector<NrbfValue>& strings = top[2].AsArray()->elements();
  // Identity compares the string object itself, so this fails if the writer emits the text twice
  // where a reference belongs.
  EXPECT_EQ(strings[0].Identity(), strings[3].Identity());
  EXPECT_NE(strings[0].Identity(), strings[4].Identity());  // equal text, another string
  std::shared_ptr<NrbfObject> first = top[4].AsObject();
  // Two steps around the ring must lead back to the starting node itself and not to an equal copy.
  EXPECT_EQ(first->Get("next").AsObject()->Get("next").Identity(), first.get());

  const std::vector<NrbfValue>& sets = top[10].AsArray()->elements();
  // The first and third sets started with separate but equal class objects. Sharing one handle
  // after reading shows that the third was written with a reference to the first one's
  // description, although a set with fewer members stood between them.
  EXPECT_EQ(sets[0].AsObject()->classHandle(), sets[2].AsObject()->classHandle());
  EXPECT_EQ(sets[1].AsObject()->objectClass().memberCount(), 2u);
  // Structs come back as structs; a boxed one (in an Object slot) as an ordinary object.
  EXPECT_TRUE(top[3].AsArray()->elements()[0].AsObject()->valueType());
  EXPECT_FALSE(top[11].AsObject()->valueType());
}

TEST(NrbfWriter, NestsStructsAsDeepAsTheReaderReads) {
  auto s = std::make_shared<NrbfClass>("S", kLibrary);
  s->Add("inner", MT::Class("S", kLibrary));
  // Builds an ordinary root with the given number of structs inside one another and a null in the
  // innermost. With depth 2 that is root, struct, struct, null.
  auto nested = [&s](std::size_t depth) {
    auto root = New(s, {});
    NrbfValue* slot = &root->value(0);
    for (std::size_t level = 1; level <= depth; ++level) {
      auto inner = Struct(s, {});
      *slot = NrbfValue::Object(inner);
      // Moves on to the member of the struct just added, which the next round fills. The last
      // struct's member is never filled and stays null.
      slot = &inner->value(0);
    }
    return NrbfValue::Object(root);
  };
  // The innermost struct's null member is a record one level deeper still.
  ExpectRoundTrip(nested(NrbfWriter::kMaxDepth - 1));
  // One struct more pushes the innermost null past the limit, so these two calls mark the exact
  // border between accepted and refused.
  EXPECT_THROW(NrbfWriter::Write(nested(NrbfWriter::kMaxDepth)), NrbfError);
}

// These nodes are ordinary objects, so the depth limit for structs does not apply to them. The
// chain is built from its tail: the first node made has a null link and the last one becomes the
// head. The reader and the equivalence check must cope with the length too.
TEST(NrbfWriter, WritesLongChainsWithoutDeepRecursion) {
  auto node = std::make_shared<NrbfClass>("Node", kLibrary);
  node->Add("next", MT::Class("Node", kLibrary));
  NrbfValue head;
  for (int i = 0; i < 100000; ++i) {
    auto next = NrbfObject::Make(node);
    next->value(0) = head;
    head = NrbfValue::Object(next);
  }
  ExpectRoundTrip(head);
}

// The name labels a failure in the test log; the message is a piece of text that the error must
// contain, not the whole error.
struct BadGraph {
  const char* name;
  NrbfValue graph;
  const char* message;
};

// Puts one value into a member of a chosen declared type, so that a mismatch between the two is
// the case under test.
NrbfValue Holding(MT type, NrbfValue value) {
  return NrbfValue::Object(New(Class("Holder", "", {{"m", type}}), {std::move(value)}));
}

NrbfValue Elements(MT type, std::vector<NrbfValue> values) {
  return NrbfValue::Array(NrbfArray::Make(type, std::move(values)));
}

std::vector<BadGraph> BadGraphs() {
  auto object = NrbfValue::Object(New(Class("O", "", {}), {}));
  auto ints = NrbfValue::Array(NrbfArray::Make(MT::Primitive(PT::Int32)));
  auto selfStruct = Struct(Class("S", kLibrary, {{"inner", MT::Class("S", kLibrary)}}), {});
  // The member points back at its own struct, so writing it in place would never end and only the
  // depth limit stops it. The link is weak to avoid an ownership cycle; the table entry below
  // keeps the struct alive.
  selfStruct->value(0) = NrbfValue::Object(selfStruct);
  selfStruct->value(0).MakeWeak();
  NrbfValue expired;
  {
    // The object belongs to this block alone. The outer value is a copy turned weak before the
    // block ends, so by the time the table is built its target has been destroyed.
    auto gone = NrbfValue::Object(New(Class("Gone", "", {}), {}));
    expired = gone;
    expired.MakeWeak();
  }
  auto mismatched = NrbfArray::Make(MT::Primitive(PT::Int32), {NrbfValue::Int32(1)});
  // A 2 by 2 shape calls for four elements and the array has one. The refusal is expected from
  // Write, so setting the shape must succeed here.
  mismatched->SetShape(NrbfArrayType::Rectangular, {2, 2}, {});

  // Several entries are near misses: a lone lead byte \xC3 is unfinished UTF-8, U+1F600 is a valid
  // character but takes two UTF-16 units, and "1,5" uses a comma where the Decimal text needs a
  // point.
  return {
      {"null root", NrbfValue(), "the root must be"},
      {"primitive root", NrbfValue::Int32(1), "the root must be"},
      {"null in an Int32 member", Holding(MT::Primitive(PT::Int32), NrbfValue()),
       "declared Primitive Int32 but holds null"},
      {"Int64 in an Int32 member", Holding(MT::Primitive(PT::Int32), NrbfValue::Int64(1)),
       "declared Primitive Int32 but holds Int64"},
      {"string in an Int32 member", Holding(MT::Primitive(PT::Int32), NrbfValue::String("1")),
       "holds String"},
      {"number in a String member", Holding(MT::String(), NrbfValue::Int32(1)),
       "declared String but holds Int32"},
      {"object in a String member", Holding(MT::String(), object), "holds object O"},
      {"string in a StringArray member", Holding(MT::StringArray(), NrbfValue::String("a")),
       "declared StringArray"},
      {"object in a PrimitiveArray member", Holding(MT::PrimitiveArray(PT::Int32), object),
       "declared PrimitiveArray Int32"},
      {"null in an Int32 array", Elements(MT::Primitive(PT::Int32), {NrbfValue()}),
       "element 0 of an array of Primitive Int32"},
      {"string among Int32 elements",
       Elements(MT::Primitive(PT::Int32), {NrbfValue::Int32(1), NrbfValue::String("2")}),
       "element 1"},
      {"number in a string array", Elements(MT::String(), {NrbfValue::Int32(1)}), "holds Int32"},
      {"Class type without a library", Holding(MT::Class("C", ""), NrbfValue()),
       "without a library"},
      {"primitive member type String", Holding(MT::Primitive(PT::String), NrbfValue()),
       "no primitive value type"},
      {"shape and elements disagree", NrbfValue::Array(mismatched), "does not match its shape"},
      {"ill-formed UTF-8 string", Holding(MT::String(), NrbfValue::String("a\xC3")), "UTF-8"},
      {"ill-formed UTF-8 class name", NrbfValue::Object(New(Class("\xFF", "", {}), {})), "UTF-8"},
      {"surrogate Char", Holding(MT::Object(), NrbfValue::Char(0xD800)), "one UTF-16 character"},
      {"Char beyond the BMP", Holding(MT::Object(), NrbfValue::Char(U'\U0001F600')),
       "one UTF-16 character"},
      {"bad Decimal text", Holding(MT::Object(), NrbfValue::Decimal("1,5")), "Decimal text"},
      {"DateTime beyond MaxValue",
       Holding(MT::Object(), NrbfValue::DateTime(NrbfDateTime{NrbfDateTime::kMaxTicks + 1})),
       "beyond DateTime.MaxValue"},
      {"struct that contains itself", NrbfValue::Object(selfStruct), "nest deeper than 64"},
      {"expired weak link", Holding(MT::Object(), expired), "no longer exists"},
  };
}

TEST(NrbfWriter, RefusesGraphsTheFormatCannotCarry) {
  for (const BadGraph& bad : BadGraphs()) {
    SCOPED_TRACE(bad.name);
    try {
      NrbfWriter::Write(bad.graph);
      // Reached only when Write accepts the graph. The failure is recorded and the loop goes on,
      // so one run reports every such entry.
      ADD_FAILURE() << "written";
    } catch (const NrbfError& error) {
      // Looks for the expected piece anywhere in the error text and prints the full text when it
      // is missing.
      EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace storage
