/*
 * Checks RecordReader::TryRead against the path that builds an object graph, on three kinds of
 * bytes. Streams that Serializer wrote must be read straight, giving the graph path's value and
 * the original one. Valid streams of another shape must be declined by TryRead, and
 * Serializer::DeSerialize must still return the graph path's value. Damaged streams may be
 * declined, but a value TryRead does return has to equal the graph path's. The table-driven tests
 * report a difference as text, with an empty string for agreement.
 */
#include "storage/RecordReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "storage/NrbfArray.h"
#include "storage/NrbfEquivalence.h"
#include "storage/NrbfReader.h"
#include "storage/NrbfTestStream.h"
#include "storage/NrbfWriter.h"
#include "storage/RecordTestSamples.h"
#include "storage/Serializer.h"

namespace storage {
namespace {

using Bytes = std::vector<uint8_t>;
using RT = NrbfRecordType;
template <class R>
using List = std::vector<std::shared_ptr<R>>;

template <class T>
std::string Difference(const T& a, const T& b) {
  return NrbfEquivalence::FirstDifference(Serializer::ToGraph(a), Serializer::ToGraph(b));
}

// The generic path's value, or none where it fails.
template <class T>
std::optional<T> ThroughGraph(const Bytes& bytes) {
  try {
    return Serializer::DeSerializeThroughGraph<T>(bytes);
  } catch (const NrbfError&) {
    return std::nullopt;
  }
}

// ---- Streams our writer wrote: read straight, to the generic path's values -----------------

struct Case {
  const char* name;
  // The first difference between the two paths' values ("" when equal), or why it failed.
  std::function<std::string()> check;
};

template <class T>
Case Straight(const char* name, std::function<T()> make) {
  return Case{name, [make] {
                const T value = make();
                const Bytes bytes = Serializer::Serialize(value).value();
                const std::optional<T> straight = RecordReader::TryRead<T>(bytes);
                if (!straight) return std::string("not read straight");
                // The straight value is held against the graph path first, and against the
                // original only when those two agree; the second comparison catches a loss that
                // both readers share. If the graph path refuses the bytes, value() throws and the
                // test fails.
                const std::string fromGraph = Difference(*straight, ThroughGraph<T>(bytes).value());
                return fromGraph.empty() ? Difference(*straight, value) : fromGraph;
              }};
}

List<TestUnitData> RepeatedEntries() {
  // One record stands at indexes 0, 1 and 3 with a null at 2, so the writer emits its body once
  // and three references to it.
  auto shared = std::make_shared<TestUnitData>(TestUnitData{"ortak", true});
  return {shared, shared, nullptr, shared};
}

TEST(RecordReader, ReadsEveryValueOurWriterWritesAsTheGraphPathDoes) {
  // The cases reach different parts of the format: the 300 null entries are folded with the list's
  // spare slots into a null run, for example, while text_root has a string as its root and no
  // object.
  const Case cases[] = {
      Straight<PlayGamesSave>("sample_save", SampleSave),
      Straight<PlayGamesSave>("empty_save", [] { return PlayGamesSave{}; }),
      Straight<PlayGamesSave>("generated_small", [] { return GeneratedSave(2, 3, 2); }),
      Straight<PlayGamesSave>("generated_big", [] { return GeneratedSave(1, 400, 80); }),
      Straight<core::GameData>("game_data", SampleGameData),
      Straight<core::GameData>("game_data_default", [] { return core::GameData{}; }),
      Straight<std::shared_ptr<TestUnit>>("shared_root", SampleTest),
      Straight<List<TestUnit>>("list_root", [] { return GeneratedSave(3, 40, 0).personalTests; }),
      Straight<List<Topic>>("topics_root", [] { return GeneratedSave(4, 0, 0).personalTopics; }),
      Straight<List<TestUnitData>>("repeated_entries", RepeatedEntries),
      Straight<List<VideoData>>("null_entries", [] { return List<VideoData>(300); }),
      Straight<std::string>("text_root", [] { return std::string("önbellek"); }),
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.check(), "") << c.name;
}

TEST(RecordReader, KeepsSharingAndNullsOfTheSave) {
  const auto back = RecordReader::TryRead<PlayGamesSave>(*Serializer::Serialize(SampleSave()));
  ASSERT_TRUE(back.has_value());
  const auto& videos = back->playlistDatas.at(0)->videoDatas;
  // The size is asserted before the elements are indexed, because an index past the end is
  // undefined. The comparison after it is of shared_ptr, so it holds only if both entries are the
  // same object, not two equal copies.
  ASSERT_EQ(videos.size(), 2u);
  EXPECT_EQ(videos[0], videos[1]);
  const auto& questions = back->personalTests.at(0)->questions;
  ASSERT_EQ(questions.size(), 3u);
  EXPECT_EQ(questions[1], nullptr);
  EXPECT_EQ(questions[0], questions[2]);
  EXPECT_EQ(questions[0]->answers.at(QuestionAnswer::A), "Birinci");
}

// ---- Streams the generic path takes and this reader leaves to it ---------------------------

// The bytes of GameData's graph after `change` edits its root object.
Bytes EditedGameData(const std::function<std::shared_ptr<NrbfObject>(const NrbfObject&)>& change) {
  const NrbfValue graph = Serializer::ToGraph(SampleGameData());
  return NrbfWriter::Write(NrbfValue::Object(change(*graph.AsObject())));
}

// A copy of `object` with the members `order` names, in that order; "extra" is a new Int32.
std::shared_ptr<NrbfObject> WithMembers(const NrbfObject& object,
                                        const std::vector<std::string>& order) {
  // The copy needs a class of its own, since the names, order and types of members belong to the
  // class. Class name and library stay the same, so the object still passes for the same type.
  auto edited = std::make_shared<NrbfClass>(object.className(), object.objectClass().libraryName());
  for (const std::string& name : order) {
    if (name == "extra") {
      edited->Add(name, NrbfMemberType::Primitive(NrbfPrimitiveType::Int32));
    } else {
      edited->Add(name, object.objectClass().memberType(*object.objectClass().FindMember(name)));
    }
  }
  auto copy = NrbfObject::Make(edited);
  for (const std::string& name : order) {
    copy->Set(name, name == "extra" ? NrbfValue::Int32(5) : object.Get(name));
  }
  return copy;
}

// TopicData {id 7, lastIndex 9} by hand; `members` writes its two members, `after` records
// between the object and the end.
Bytes HandTopicData(RT classRecord, const std::function<void(NrbfTestStream&)>& members,
                    const std::function<void(NrbfTestStream&)>& after = {}) {
  NrbfTestStream s;
  s.Header(1).Library(2, "Kitaplık").Record(classRecord).Int32(1).String("TopicData").Int32(2);
  s.String("id").String("lastIndex");
  // Only the typed class record carries member types: two bytes 0 for primitive, then two bytes 8
  // for the primitive type. A ClassWithMembers record goes from the names straight to the library
  // id.
  if (classRecord == RT::ClassWithMembersAndTypes) s.Bytes({0, 0}).Bytes({8, 8});  // Int32
  s.Int32(2);
  members(s);
  if (after) after(s);
  s.End();
  return s.bytes();
}

void TypedMembers(NrbfTestStream& s) {
  s.Int32(7).Int32(9);
}

// With no types in the class record, each value brings its own: a MemberPrimitiveTyped record, the
// type byte 8, then the number.
void UntypedMembers(NrbfTestStream& s) {
  s.Record(RT::MemberPrimitiveTyped).Byte(8).Int32(7);
  s.Record(RT::MemberPrimitiveTyped).Byte(8).Int32(9);
}

struct LeftCase {
  const char* name;
  Bytes bytes;
  std::function<std::string(const Bytes&)> check;  // "" when both paths agree as expected
};

template <class T>
std::function<std::string(const Bytes&)> LeftToGraph(std::function<bool(const T&)> expected) {
  return [expected](const Bytes& bytes) -> std::string {
    // The order tells the failures apart. TryRead has to decline, the graph path has to succeed
    // with the expected value, and DeSerialize has to return that same value, which shows that a
    // declined stream is still read.
    if (RecordReader::TryRead<T>(bytes)) return "read straight";
    const std::optional<T> generic = ThroughGraph<T>(bytes);
    if (!generic) return "the graph path fails";
    if (!expected(*generic)) return "unexpected value";
    return Difference(Serializer::DeSerialize<T>(bytes), *generic);
  };
}

TEST(RecordReader, LeavesOtherStreamShapesToTheGraphPath) {
  auto gameData = LeftToGraph<core::GameData>(
      [](const core::GameData& data) { return data.email == SampleGameData().email; });
  auto topicData = LeftToGraph<TopicData>(
      [](const TopicData& data) { return data.id == 7 && data.lastIndex == 9; });
  auto textName = LeftToGraph<TestUnitData>(
      [](const TestUnitData& data) { return data.name == "ad" && data.isSolved; });
  const LeftCase cases[] = {
      {"members in another order", EditedGameData([](const NrbfObject& root) {
         return WithMembers(root, {"kvkkState", "email", "isLoginedOnce", "lastBackupDate",
                                   "firebaseId", "lastExamId"});
       }),
       gameData},
      {"an unknown member", EditedGameData([](const NrbfObject& root) {
         return WithMembers(root, {"isLoginedOnce", "lastBackupDate", "email", "firebaseId",
                                   "lastExamId", "kvkkState", "extra"});
       }),
       gameData},
      {"a missing member", EditedGameData([](const NrbfObject& root) {
         return WithMembers(root, {"isLoginedOnce", "lastBackupDate", "email", "kvkkState"});
       }),
       LeftToGraph<core::GameData>([](const core::GameData& data) {
         // The sample's lastExamId is 42 and its member was left out of the stream, so 0 shows
         // that a missing member ends up with its default.
         return data.email == SampleGameData().email && data.lastExamId == 0;
       })},
      {"a class without member types", HandTopicData(RT::ClassWithMembers, UntypedMembers),
       topicData},
      {"a record nothing refers to",
       HandTopicData(RT::ClassWithMembersAndTypes, TypedMembers,
                     [](NrbfTestStream& s) { s.Text(3, "sahipsiz"); }),
       topicData},
      {"a string referred to before it is read",
       [] {
         NrbfTestStream s;
         s.Header(1).Library(2, "Kitaplık").Record(RT::ClassWithMembersAndTypes).Int32(1);
         s.String("TestUnitData").Int32(2).String("name").String("isSolved");
         // The first two bytes give a type for both members, 1 for a string and 0 for a primitive,
         // but only the primitive adds a further byte, 1 for Boolean. The 2 after it is the
         // library id.
         s.Bytes({1, 0}).Byte(1).Int32(2);  // String, Boolean
         // The name member refers to id 3, the byte 1 is isSolved, and the text with id 3 follows
         // only after the object is complete.
         s.Reference(3).Byte(1).Text(3, "ad").End();
         return s.bytes();
       }(),
       textName},
      {"a record written in place",
       [] {
         const NrbfValue graph = Serializer::ToGraph(SampleSave());
         const auto playlists = graph.AsObject()->Get("playlistDatas").AsObject();
         const auto first = playlists->Get("_items").AsArray()->elements()[0].AsObject();
         first->setValueType(true);  // written inside the array's element
         return NrbfWriter::Write(graph);
       }(),
       LeftToGraph<PlayGamesSave>([](const PlayGamesSave& save) {
         return save.playlistDatas.size() == 1 && save.playlistDatas[0]->id == "PL1";
       })},
  };
  // The hand-made stream the cases above vary is itself read straight.
  EXPECT_TRUE(
      RecordReader::TryRead<TopicData>(HandTopicData(RT::ClassWithMembersAndTypes, TypedMembers)));
  for (const LeftCase& c : cases)
    EXPECT_EQ(c.check(c.bytes), "") << c.name;
}

// ---- Bad bytes: never a value the generic path would not give ------------------------------

TEST(RecordReader, TakesNoTruncatedStream) {
  const Bytes bytes = *Serializer::Serialize(SampleSave());
  // Prefixes run from the empty stream to all but the last byte, and none may yield a partly
  // filled save.
  for (size_t size = 0; size < bytes.size(); ++size) {
    const Bytes prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    ASSERT_FALSE(RecordReader::TryRead<PlayGamesSave>(prefix)) << size;
  }
  Bytes longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(RecordReader::TryRead<PlayGamesSave>(longer));
  EXPECT_THROW(Serializer::DeSerialize<PlayGamesSave>(longer), NrbfError);
}

// Every byte changed in three ways: what this reader takes, the generic path reads the same.
TEST(RecordReader, AgreesWithTheGraphPathOnEveryChangedByte) {
  const Bytes bytes = *Serializer::Serialize(SampleSave());
  size_t taken = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    for (uint8_t change : {0x01, 0x80, 0xFF}) {
      Bytes changed = bytes;
      changed[i] ^= change;
      const auto straight = RecordReader::TryRead<PlayGamesSave>(changed);
      if (!straight) continue;
      ++taken;
      const auto generic = ThroughGraph<PlayGamesSave>(changed);
      ASSERT_TRUE(generic.has_value()) << "byte " << i << " ^ " << int(change);
      ASSERT_EQ(Difference(*straight, *generic), "") << "byte " << i << " ^ " << int(change);
    }
  }
  // Without a floor on taken, a reader that declined everything would pass. Each byte gets three
  // tries, so more than a quarter of the byte count means more than one try in twelve.
  EXPECT_GT(taken, bytes.size() / 4);  // texts and numbers changed still read straight
}

// A List<TopicData> whose array claims `length` slots, all in one null run.
Bytes ListOfNulls(int32_t length) {
  NrbfTestStream s;
  s.Header(1).Library(2, "L").Record(RT::SystemClassWithMembersAndTypes).Int32(1);
  s.String("System.Collections.Generic.List`1[[TopicData, L]]").Int32(3);
  s.String("_items").String("_size").String("_version").Bytes({3, 0, 0});
  s.String("TopicData[]").Bytes({8, 8});  // SystemClass TopicData[], Int32, Int32
  // _items refers to the array with id 3, while _size and _version are 0, so the list comes out
  // empty however many slots the array has.
  s.Reference(3).Int32(0).Int32(0);
  s.Record(RT::BinaryArray).Int32(3).Byte(0).Int32(1).Int32(length).Byte(3).String("TopicData");
  // One run record covers the slots whatever their number, so the stream keeps its size and only
  // the claimed length grows.
  s.Record(RT::ObjectNullMultiple).Int32(length).End();
  return s.bytes();
}

TEST(RecordReader, RefusesWhatTheSlotLimitAndTheLengthRefuse) {
  const size_t limit = NrbfReader::Limits().maxSlots;
  // The members count as slots too: limit - 8 + 3 leaves 5 to spare, whereas the array of limit
  // slots below ends up 3 over.
  const Bytes within = ListOfNulls(static_cast<int32_t>(limit - 8));  // and the List's 3 members
  ASSERT_TRUE(RecordReader::TryRead<List<TopicData>>(within));
  EXPECT_TRUE(Serializer::DeSerializeThroughGraph<List<TopicData>>(within).empty());
  const Bytes beyond = ListOfNulls(static_cast<int32_t>(limit));
  EXPECT_FALSE(RecordReader::TryRead<List<TopicData>>(beyond));
  EXPECT_THROW(Serializer::DeSerialize<List<TopicData>>(beyond), NrbfError);

  Bytes farId = HandTopicData(RT::ClassWithMembersAndTypes, TypedMembers);
  // Byte 0 is the header's record type and bytes 1 to 4 hold the root id, low byte first, so FF FF
  // FF 7F reads as 2^31-1. The object keeps id 1, so no record answers to the root id.
  farId[1] = 0xFF, farId[2] = 0xFF, farId[3] = 0xFF, farId[4] = 0x7F;  // root id 2^31-1
  EXPECT_FALSE(RecordReader::TryRead<TopicData>(farId));
  EXPECT_THROW(Serializer::DeSerialize<TopicData>(farId), NrbfError);
}

}  // namespace
}  // namespace storage
