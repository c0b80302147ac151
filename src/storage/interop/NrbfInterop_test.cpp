// storage_interop_test: NrbfReader and NrbfWriter against .NET's own BinaryFormatter, run by
// Mono through NrbfPeer.cs (built by CMake as NrbfPeer.exe).
//
// The peer writes its sample graphs; we read each one and check the values the peer put in;
// we write each graph again and expect the peer's bytes; the peer reads our bytes and must
// dump the same graph it dumped for its own. Graphs we build from nothing make the same trip.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "MonoPeer.h"
#include "storage/NrbfArray.h"
#include "storage/NrbfObject.h"
#include "storage/NrbfReader.h"
#include "storage/NrbfWriter.h"

namespace storage {
namespace {

namespace fs = std::filesystem;
using MT = NrbfMemberType;
using PT = NrbfPrimitiveType;

// Has to equal the library name in the peer's streams letter for letter, because it is compared
// directly and also goes into the graphs that must match the peer's bytes.
constexpr const char* kLibrary = "NrbfPeer, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr const char* kTurkish = "Çalışma, ğüşiöı İĞÜŞÖÇ";

// The samples that make the full round trip. Each name needs both a .bin and a .dump in Theirs();
// a sample left out here is not rewritten or compared.
const char* const kSamples[] = {
    "game_data",       "game_data_default", "empty_save",      "play_games_save", "personal_tests",
    "personal_topics", "playlist_datas",    "test_unit_datas", "topic_datas",     "cleared_list",
    "all_kinds",       "string_root",       "array_root",      "ints_root",
};

std::shared_ptr<NrbfObject> Obj(const NrbfValue& value) {
  return value.AsObject();
}
std::shared_ptr<NrbfObject> At(const NrbfValue& value, const char* member) {
  return value.AsObject()->Get(member).AsObject();
}
// The elements of a List<T>: its _items up to _size.
std::vector<NrbfValue> Items(const NrbfValue& list) {
  std::shared_ptr<NrbfObject> object = list.AsObject();
  const std::vector<NrbfValue>& items = object->Get("_items").AsArray()->elements();
  // Slots past _size are spare room, not elements: cleared_list has 1024 slots and a _size of 1,
  // so one value is returned. _size must not exceed the array's length, since the iterator
  // arithmetic below does not check it.
  auto size = static_cast<std::size_t>(object->Get("_size").As<std::int32_t>());
  return std::vector<NrbfValue>(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(size));
}
std::size_t Capacity(const NrbfValue& list) {
  return list.AsObject()->Get("_items").AsArray()->size();
}
// An enum value is an object with the single member value__, which holds the underlying number.
std::int32_t Enum(const NrbfValue& value) {
  return Obj(value)->Get("value__").As<std::int32_t>();
}

TEST_F(MonoPeer, ReadsGameDataWithItsMembersInOrderAndItsEnumAsANestedStruct) {
  std::shared_ptr<NrbfObject> gameData = Obj(Sample("game_data"));
  const NrbfClass& c = gameData->objectClass();
  EXPECT_EQ(c.name(), "GameData");
  EXPECT_EQ(c.libraryName(), kLibrary);
  // The stream stores an object's values by position, without names beside them, so the order of
  // the members matters as much as their names and types.
  const std::vector<std::pair<std::string, MT>> members = {
      {"isLoginedOnce", MT::Primitive(PT::Boolean)},
      {"lastBackupDate", MT::Primitive(PT::DateTime)},
      {"email", MT::String()},
      {"firebaseId", MT::String()},
      {"lastExamId", MT::Primitive(PT::Int32)},
      {"kvkkState", MT::Class("KVKKState", kLibrary)}};
  ASSERT_EQ(c.memberCount(), members.size());
  for (std::size_t i = 0; i < members.size(); ++i) {
    EXPECT_EQ(c.memberName(i), members[i].first);
    EXPECT_EQ(c.memberType(i), members[i].second) << c.memberType(i).Describe();
  }
  EXPECT_TRUE(gameData->Get("isLoginedOnce").As<bool>());
  NrbfDateTime backup = gameData->Get("lastBackupDate").As<NrbfDateTime>();
  EXPECT_EQ(backup.ticks(), 638463087123450000u);  // 2024-03-17 21:45:12.345
  EXPECT_EQ(backup.kind(), NrbfDateTimeKind::Utc);
  EXPECT_EQ(gameData->Get("email").AsString(), "öğrenci@örnek.com.tr");
  EXPECT_EQ(gameData->Get("lastExamId").As<std::int32_t>(), 42);
  EXPECT_TRUE(At(Sample("game_data"), "kvkkState")->valueType());
  EXPECT_EQ(Enum(gameData->Get("kvkkState")), 1);

  std::shared_ptr<NrbfObject> fresh = Obj(Sample("game_data_default"));
  EXPECT_EQ(fresh->Get("lastBackupDate").As<NrbfDateTime>(), NrbfDateTime{0});  // MinValue
  EXPECT_EQ(fresh->Get("email").AsString(), "");
  // Both members hold the same string instance, which the stream stores once and then refers to.
  // Equal text alone would not pass here.
  EXPECT_EQ(fresh->Get("email").Identity(), fresh->Get("firebaseId").Identity());
  EXPECT_EQ(Enum(fresh->Get("kvkkState")), 0);
}

TEST_F(MonoPeer, ReadsListsWithSpareCapacityNullsAndSharedRecords) {
  NrbfValue empty = Sample("empty_save");
  for (const char* list :
       {"playlistDatas", "testUnitDatas", "personalTopics", "topicDatas", "personalTests"}) {
    EXPECT_TRUE(Items(Obj(empty)->Get(list)).empty()) << list;
  }
  EXPECT_EQ(Obj(empty)->Get("lastExamId").As<std::int32_t>(), 0);

  NrbfValue save = Sample("play_games_save");
  EXPECT_EQ(Obj(save)->Get("lastExamId").As<std::int32_t>(), 7);
  NrbfValue playlists = Obj(save)->Get("playlistDatas");
  // Three elements added to a plain new list would give a capacity of 4, so 8 shows that the spare
  // slots are read as stored.
  EXPECT_EQ(Capacity(playlists), 8u);
  std::vector<NrbfValue> lists = Items(playlists);
  ASSERT_EQ(lists.size(), 3u);
  std::vector<NrbfValue> first = Items(Obj(lists[0])->Get("videoDatas"));
  std::vector<NrbfValue> second = Items(Obj(lists[1])->Get("videoDatas"));
  ASSERT_EQ(first.size(), 3u);
  EXPECT_TRUE(first[2].IsNull());
  EXPECT_EQ(first[1].Identity(), second[0].Identity());  // one VideoData in two playlists
  EXPECT_EQ(Obj(first[1])->Get("name").AsString(), kTurkish);
  EXPECT_TRUE(Obj(first[1])->Get("note").IsNull());
  EXPECT_EQ(Capacity(Obj(lists[1])->Get("videoDatas")), 10u);
  EXPECT_EQ(Obj(lists[2])->Get("id").AsString(), "PL-boş");

  std::vector<NrbfValue> units = Items(Sample("test_unit_datas"));
  ASSERT_EQ(units.size(), 5u);
  EXPECT_TRUE(Obj(units[4])->Get("name").IsNull());
  // The stream describes a class once and later objects refer back to that description, so the
  // first and the last unit must share one class handle.
  EXPECT_EQ(Obj(units[0])->classHandle(), Obj(units[4])->classHandle());

  NrbfValue cleared = Sample("cleared_list");
  // A .NET list grows 4, 8, 16 and so on, and clearing it keeps the array. The array here is
  // therefore far longer than the single element that Items returns.
  EXPECT_EQ(Capacity(cleared), 1024u);
  EXPECT_EQ(Items(cleared).size(), 1u);
}

TEST_F(MonoPeer, ReadsSetsAndMapsThatNeverHeldAnElementWithoutTheirElementsMember) {
  std::vector<NrbfValue> topics = Items(Sample("personal_topics"));
  ASSERT_EQ(topics.size(), 4u);
  std::shared_ptr<NrbfObject> filled = At(topics[0], "loadedPages");
  // rfind with position 0 can match only at the start, so this is a prefix test. The rest of the
  // name carries the type argument with its assembly, which the test leaves open.
  EXPECT_EQ(filled->className().rfind("System.Collections.Generic.HashSet`1", 0), 0u);
  EXPECT_EQ(filled->objectClass().libraryName().rfind("System.Core,", 0), 0u);
  std::vector<std::int32_t> pages;
  for (const NrbfValue& page : filled->Get("Elements").AsArray()->elements()) {
    pages.push_back(page.As<std::int32_t>());
  }
  EXPECT_EQ(pages, (std::vector<std::int32_t>{0, 1, 2, 7}));
  EXPECT_EQ(filled->Get("Comparer")
                .AsObject()
                ->className()
                .rfind("System.Collections.Generic.GenericEqualityComparer`1", 0),
            0u);
  // A .NET HashSet writes Elements only once it has allocated storage. The next line shows the
  // other case: a set that was emptied still has its storage and writes an array of length 0, so a
  // reader must accept both forms.
  EXPECT_EQ(At(topics[1], "loadedPages")->Find("Elements"), nullptr);              // never held one
  EXPECT_EQ(At(topics[2], "loadedPages")->Get("Elements").AsArray()->size(), 0u);  // emptied
  std::vector<NrbfValue> cards = Items(Obj(topics[0])->Get("flashCards"));
  // Two cards refer to one topic object, so the reader must resolve both references to the same
  // instance instead of building a copy for each.
  EXPECT_EQ(Obj(cards[0])->Get("topic").Identity(), Obj(cards[1])->Get("topic").Identity());
  EXPECT_TRUE(topics[3].IsNull());

  std::vector<NrbfValue> tests = Items(Sample("personal_tests"));
  ASSERT_EQ(tests.size(), 4u);
  EXPECT_EQ(Obj(tests[0])->Get("creationTime").As<NrbfDateTime>().kind(), NrbfDateTimeKind::Local);
  NrbfDateTime max = Obj(tests[2])->Get("creationTime").As<NrbfDateTime>();
  EXPECT_EQ(max, NrbfDateTime::FromTicks(NrbfDateTime::kMaxTicks, NrbfDateTimeKind::Unspecified));
  // Zero ticks still carry a kind, so this value must stay distinct from the default
  // NrbfDateTime{0}.
  EXPECT_EQ(Obj(tests[3])->Get("creationTime").As<NrbfDateTime>(),
            NrbfDateTime::FromTicks(0, NrbfDateTimeKind::Utc));
  EXPECT_TRUE(Obj(tests[2])->Get("questions").IsNull());
  std::vector<NrbfValue> questions = Items(Obj(tests[0])->Get("questions"));
  ASSERT_EQ(questions.size(), 4u);
  // The list holds the same question at both ends, so position 3 is a reference to an object
  // already read.
  EXPECT_EQ(questions[0].Identity(), questions[3].Identity());
  std::shared_ptr<NrbfObject> answers = At(questions[0], "answers");
  const std::vector<NrbfValue>& pairs = answers->Get("KeyValuePairs").AsArray()->elements();
  ASSERT_EQ(pairs.size(), 5u);
  // The null and the empty text stand side by side because the graph must keep them apart. The
  // typed records, in contrast, read both as an empty string.
  const char* texts[] = {"12", "ğüşiöı", nullptr, "", kTurkish};
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    EXPECT_TRUE(Obj(pairs[i])->valueType());
    EXPECT_EQ(Enum(Obj(pairs[i])->Get("key")), static_cast<std::int32_t>(i));
    // StringOrNull gives a null pointer for a null text. Wrapping both sides in std::optional lets
    // null differ from "" and avoids comparing a std::string with a null char pointer, which is
    // undefined.
    const std::string* value = Obj(pairs[i])->Get("value").StringOrNull();
    std::optional<std::string> got = value ? std::optional<std::string>(*value) : std::nullopt;
    std::optional<std::string> want =
        texts[i] ? std::optional<std::string>(texts[i]) : std::nullopt;
    EXPECT_EQ(got, want) << i;
  }
  EXPECT_EQ(At(questions[1], "answers")->Find("KeyValuePairs"), nullptr);
  // The value 9 lies outside the keys 0 to 4 seen above: an enum's number is kept as stored,
  // without a range check.
  EXPECT_EQ(Enum(Obj(questions[2])->Get("correctAnswer")), 9);
}

TEST_F(MonoPeer, ReadsEveryPrimitiveArrayShapeAndACycle) {
  NrbfValue root = Sample("all_kinds");
  std::shared_ptr<NrbfObject> kinds = Obj(root);
  EXPECT_EQ(kinds->Get("aChar").As<NrbfChar>().value, U'İ');
  // Decimals are kept as text because the stream holds them that way. This one is the lowest .NET
  // decimal, -(2^96 - 1), which no built-in integer or double could hold exactly.
  EXPECT_EQ(kinds->Get("aDecimal").As<NrbfDecimal>().text, "-79228162514264337593543950335");
  EXPECT_EQ(kinds->Get("aLong").As<std::int64_t>(), INT64_MAX);
  EXPECT_EQ(kinds->Get("aULong").As<std::uint64_t>(), UINT64_MAX);
  EXPECT_EQ(kinds->Get("aTimeSpan").As<NrbfTimeSpan>().ticks, INT64_MIN);
  EXPECT_EQ(kinds->Get("boxed").As<NrbfDecimal>().text, "0.1");
  const std::vector<NrbfValue>& boxed = kinds->Get("boxedAll").AsArray()->elements();
  ASSERT_EQ(boxed.size(), 300u);
  EXPECT_EQ(boxed[6].As<std::int32_t>(), 123456);
  EXPECT_EQ(boxed[16].AsObject()->className(), "KVKKState");
  // Slots 17 to 298 are a run of 282 nulls. The short null-run record counts in one byte, up to
  // 255, so this run needs the record with a 32-bit count.
  for (std::size_t i = 17; i < 299; ++i)
    EXPECT_TRUE(boxed[i].IsNull()) << i;
  EXPECT_EQ(boxed[299].Identity(), kinds->Get("ring").Identity());
  std::shared_ptr<NrbfObject> ring = At(root, "ring");
  // Follows next three times and must arrive back at the starting object. At takes a value, so
  // each object is wrapped again before the next step, and identity is compared because a
  // comparison by content would have to deal with the cycle.
  EXPECT_EQ(
      At(NrbfValue::Object(At(NrbfValue::Object(ring), "next")), "next")->Get("next").Identity(),
      ring.get());

  std::vector<std::uint32_t> chars;
  for (const NrbfValue& c : kinds->Get("chars").AsArray()->elements()) {
    chars.push_back(c.As<NrbfChar>().value);
  }
  // The characters take one, two, two and three bytes in UTF-8, so the reader cannot step through
  // the array with a fixed element size.
  EXPECT_EQ(chars, (std::vector<std::uint32_t>{U'a', U'ç', U'Ğ', U'€'}));
  // The trailing zero is part of a .NET decimal's scale; a conversion to a number and back would
  // give 1.5.
  EXPECT_EQ(kinds->Get("decimals").AsArray()->elements()[1].As<NrbfDecimal>().text, "1.50");
  EXPECT_EQ(kinds->Get("jagged").AsArray()->arrayType(), NrbfArrayType::Jagged);
  EXPECT_EQ(kinds->Get("rectangular").AsArray()->lengths(), (std::vector<std::int32_t>{2, 3}));
  std::shared_ptr<NrbfArray> offset = kinds->Get("offsetArray").AsArray();
  EXPECT_EQ(offset->lowerBounds(), (std::vector<std::int32_t>{5}));
  // elements() counts from 0 whatever the lower bound is, so slot 2 of an array that starts at 5
  // is the element .NET addresses as index 7.
  EXPECT_EQ(offset->elements()[2].As<std::int32_t>(), 70);
  EXPECT_TRUE(At(root, "pair")->valueType());
  // Reading must keep the valueType flag apart for the two ways of holding a pair: set for pair,
  // clear for boxedPair.
  EXPECT_FALSE(At(root, "boxedPair")->valueType());

  EXPECT_EQ(Sample("string_root").AsString(), kTurkish);
  std::shared_ptr<NrbfArray> units = Sample("array_root").AsArray();
  EXPECT_EQ(units->elementType(), MT::Class("TestUnitData", kLibrary));
  EXPECT_EQ(units->size(), 3u);
  std::vector<std::int32_t> ints;
  std::shared_ptr<NrbfArray> intsRoot = Sample("ints_root").AsArray();
  for (const NrbfValue& v : intsRoot->elements())
    ints.push_back(v.As<std::int32_t>());
  EXPECT_EQ(ints, (std::vector<std::int32_t>{1, -2, INT32_MAX, INT32_MIN}));
}

TEST_F(MonoPeer, RewritesEverySampleByteForByteAndMonoReadsItAsTheSameGraph) {
  for (const char* name : kSamples) {
    std::vector<std::uint8_t> theirs = ReadBytes(Theirs() / (std::string(name) + ".bin"));
    std::vector<std::uint8_t> ours = NrbfWriter::Write(NrbfReader::Read(theirs));
    // Equal bytes are a stricter test than an equal graph: the order of the records, the object
    // ids and the way nulls are grouped must match too.
    EXPECT_EQ(ours, theirs) << name << ": our stream differs from BinaryFormatter's";
    WriteBytes(Ours() / (std::string(name) + ".bin"), ours);
  }
  // Runs after the loop has written every file, because the peer dumps the whole folder in one
  // run.
  std::map<std::string, std::string> dumps = DumpAll(Ours());
  for (const char* name : kSamples) {
    // Indexing the map gives an empty string for a dump that was not made, so a missing one shows
    // up as a difference under its sample's name.
    EXPECT_EQ(dumps[name], ReadText(Theirs() / (std::string(name) + ".dump"))) << name;
  }
}

// The stored records as the app builds them, from nothing.
std::shared_ptr<NrbfObject> New(const std::string& name, const std::string& library,
                                std::vector<std::pair<std::string, MT>> members,
                                std::vector<NrbfValue> values) {
  auto objectClass = std::make_shared<NrbfClass>(name, library);
  // The order of these calls sets each member's index, and with it the position of its value in
  // the stream.
  for (auto& [member, type] : members)
    objectClass->Add(member, type);
  auto object = NrbfObject::Make(objectClass);
  // Value i belongs to the i-th member added above, so callers must list members and values in the
  // same order, with no more values than members.
  for (std::size_t i = 0; i < values.size(); ++i)
    object->value(i) = std::move(values[i]);
  return object;
}

NrbfValue EmptyList(const std::string& element, const std::string& library) {
  // A generic type's name contains its element type qualified by library, as in List`1[[Topic,
  // NrbfPeer, Version=...]]. listType in EmptySave builds the same text for the member's declared
  // type, so the two must be changed together.
  std::string name = "System.Collections.Generic.List`1[[" + element + ", " + library + "]]";
  auto items = NrbfArray::Make(MT::Class(element, library));
  // An array without slots and zero for both numbers is the state of a list that nothing was ever
  // added to.
  return NrbfValue::Object(
      New(name, "",
          {{"_items", MT::Class(element + "[]", library)},
           {"_size", MT::Primitive(PT::Int32)},
           {"_version", MT::Primitive(PT::Int32)}},
          {NrbfValue::Array(items), NrbfValue::Int32(0), NrbfValue::Int32(0)}));
}

NrbfValue EmptySave(const std::string& library) {
  auto listType = [&](const std::string& element) {
    return MT::SystemClass("System.Collections.Generic.List`1[[" + element + ", " + library + "]]");
  };
  // The members have to stand in the order of the peer's own class, or the bytes would differ from
  // its empty_save sample.
  return NrbfValue::Object(
      New("PlayGamesSave", library,
          {{"playlistDatas", listType("PlaylistData")},
           {"testUnitDatas", listType("TestUnitData")},
           {"personalTopics", listType("Topic")},
           {"topicDatas", listType("TopicData")},
           {"personalTests", listType("TestUnit")},
           {"lastExamId", MT::Primitive(PT::Int32)}},
          {EmptyList("PlaylistData", library), EmptyList("TestUnitData", library),
           EmptyList("Topic", library), EmptyList("TopicData", library),
           EmptyList("TestUnit", library), NrbfValue::Int32(0)}));
}

NrbfValue DefaultGameData(const std::string& library) {
  auto state =
      New("KVKKState", library, {{"value__", MT::Primitive(PT::Int32)}}, {NrbfValue::Int32(0)});
  // The flag has to be set by hand on a graph built here. ReadsGameData... expects it on the
  // kvkkState that the peer wrote, and the built graph must match that.
  state->setValueType(true);
  // One value is used for both email and firebaseId, so they share an identity as they do in the
  // peer's sample. Two separate empty strings would be two instances, and the stream would differ.
  NrbfValue empty = NrbfValue::String("");
  return NrbfValue::Object(New("GameData", library,
                               {{"isLoginedOnce", MT::Primitive(PT::Boolean)},
                                {"lastBackupDate", MT::Primitive(PT::DateTime)},
                                {"email", MT::String()},
                                {"firebaseId", MT::String()},
                                {"lastExamId", MT::Primitive(PT::Int32)},
                                {"kvkkState", MT::Class("KVKKState", library)}},
                               {NrbfValue::Boolean(false), NrbfValue::DateTime(NrbfDateTime{0}),
                                empty, empty, NrbfValue::Int32(0), NrbfValue::Object(state)}));
}

// With the library BinaryFormatter names for the peer's classes the bytes must be its bytes;
// with any other library name (ours) .NET must still read the same values.
TEST_F(MonoPeer, GraphsBuiltFromNothingAreWhatBinaryFormatterWritesForThem) {
  const std::string otherLibrary = "Pusulam, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
  for (const std::string& library : {std::string(kLibrary), otherLibrary}) {
    SCOPED_TRACE(library);
    // Each library gets its own folder because both rounds use the same file names and DumpAll
    // takes in everything it finds in a folder.
    fs::path fresh = Work() / (library == kLibrary ? "fresh" : "fresh-other-library");
    fs::create_directories(fresh);
    const std::pair<const char*, NrbfValue> graphs[] = {
        {"empty_save", EmptySave(library)}, {"game_data_default", DefaultGameData(library)}};
    for (const auto& [name, graph] : graphs) {
      std::vector<std::uint8_t> ours = NrbfWriter::Write(graph);
      // The library name is itself part of the stream, so equal bytes can be expected only when it
      // is the peer's.
      if (library == kLibrary) {
        EXPECT_EQ(ours, ReadBytes(Theirs() / (std::string(name) + ".bin"))) << name;
      }
      WriteBytes(fresh / (std::string(name) + ".bin"), ours);
    }
    std::map<std::string, std::string> dumps = DumpAll(fresh);
    for (const auto& [name, graph] : graphs) {
      // Both rounds are compared with the dumps of the peer's own samples, so with the other
      // library name the values must still come out the same although the bytes do not.
      EXPECT_EQ(dumps[name], ReadText(Theirs() / (std::string(name) + ".dump"))) << name;
    }
  }
}

}  // namespace
}  // namespace storage
