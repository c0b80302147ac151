// GraphToJson and JsonToGraph together: what decode prints, encode turns back into the stream
// it came from: byte for byte for streams in BinaryFormatter's layout (Mono's own, our writer's,
// the typed layer's), as the same values and sharing for the rest.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "GraphToJson.h"
#include "JsonPrinter.h"
#include "JsonToGraph.h"
#include "core/GameData.h"
#include "storage/NrbfArray.h"
#include "storage/NrbfEquivalence.h"
#include "storage/NrbfObject.h"
#include "storage/NrbfReader.h"
#include "storage/NrbfTestStream.h"
#include "storage/NrbfWriter.h"
#include "storage/PlayGamesSave.h"
#include "storage/Serializer.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using storage::NrbfArray;
using storage::NrbfArrayType;
using storage::NrbfClass;
using storage::NrbfDateTime;
using storage::NrbfDateTimeKind;
using storage::NrbfObject;
using storage::NrbfValue;
using MT = storage::NrbfMemberType;
using PT = storage::NrbfPrimitiveType;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kLibrary = "Pusulam, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

std::string Printed(const Bytes& stream) {
  std::ostringstream text;
  JsonPrinter::Print(GraphToJson::Convert(storage::NrbfReader::Read(stream)), text);
  return text.str();
}

// decode, as printed text, then encode.
Bytes ThroughJson(const Bytes& stream) {
  // Parsed as ordered_json because key order carries meaning: members stand in the class's order,
  // and the default nlohmann::json would sort them by name.
  return JsonToGraph::Write(ordered_json::parse(Printed(stream)));
}

std::string DifferenceAfterJson(const Bytes& stream) {
  return storage::NrbfEquivalence::FirstDifference(storage::NrbfReader::Read(stream),
                                                   storage::NrbfReader::Read(ThroughJson(stream)));
}

// ---- Graphs built by hand ------------------------------------------------------------------

// A class of our library; add its members with Add(name, type).Add(...).
std::shared_ptr<NrbfClass> Class(const std::string& name, const std::string& library = kLibrary) {
  // Makes a new class record on each call, even for a name already used;
  // LookAlikeClassesAndLibraries relies on this to get two classes with one name.
  return std::make_shared<NrbfClass>(name, library);
}

// Assigns the values to members by position, in the order of the Add calls, so the list must
// follow the class and must not be longer than its member list.
NrbfValue Object(std::shared_ptr<const NrbfClass> objectClass,
                 std::initializer_list<NrbfValue> values) {
  auto object = NrbfObject::Make(std::move(objectClass));
  std::size_t member = 0;
  for (const NrbfValue& value : values)
    object->value(member++) = value;
  return NrbfValue::Object(object);
}

NrbfValue Array(MT elementType, std::vector<NrbfValue> elements) {
  return NrbfValue::Array(NrbfArray::Make(std::move(elementType), std::move(elements)));
}

// An array of floating-point values given by their bits.
template <typename Float, typename Bits>
NrbfValue Floats(PT type, std::initializer_list<Bits> bits) {
  // Bits pin what a decimal literal hardly can, such as a NaN's payload. The bit type must have
  // the size of Float: std::uint64_t for double, std::uint32_t for float.
  std::vector<NrbfValue> values;
  for (Bits raw : bits) {
    Float value = std::bit_cast<Float>(raw);
    // Both calls compile for either Float, so the caller has to pair PT::Double with double and
    // PT::Single with float.
    values.push_back(type == PT::Double ? NrbfValue::Double(value) : NrbfValue::Single(value));
  }
  return Array(MT::Primitive(type), values);
}

NrbfValue EveryPrimitiveAtItsEdges() {
  auto kinds = Class("Kinds");
  kinds->Add("bool", MT::Primitive(PT::Boolean))
      .Add("byte", MT::Primitive(PT::Byte))
      .Add("char", MT::Primitive(PT::Char))
      .Add("decimal", MT::Primitive(PT::Decimal))
      .Add("short", MT::Primitive(PT::Int16))
      .Add("long", MT::Primitive(PT::Int64))
      .Add("sbyte", MT::Primitive(PT::SByte))
      .Add("span", MT::Primitive(PT::TimeSpan))
      .Add("date", MT::Primitive(PT::DateTime))
      .Add("ulong", MT::Primitive(PT::UInt64))
      .Add("doubles", MT::PrimitiveArray(PT::Double))
      .Add("singles", MT::PrimitiveArray(PT::Single))
      .Add("dates", MT::PrimitiveArray(PT::DateTime));
  // Several values would change under a careless number path: UINT64_MAX fits neither a signed
  // 64-bit integer nor, exactly, a double, and "-0.0010" must keep its last zero.
  return Object(
      kinds, {NrbfValue::Boolean(false), NrbfValue::Byte(0), NrbfValue::Char(0xFFFF),
              NrbfValue::Decimal("-0.0010"), NrbfValue::Int16(-1), NrbfValue::Int64(INT64_MIN),
              NrbfValue::SByte(127), NrbfValue::TimeSpan(-1),
              NrbfValue::DateTime(NrbfDateTime::FromTicks(1, NrbfDateTimeKind::LocalAmbiguous)),
              NrbfValue::UInt64(UINT64_MAX),
              // .NET's NaN, another NaN, -0.0, the smallest denormal, 0.1, 1/3, -infinity
              Floats<double, std::uint64_t>(
                  PT::Double, {0xFFF8000000000000u, 0x7FF0000000000001u, 0x8000000000000000u, 1u,
                               0x3FB999999999999Au, 0x3FD5555555555555u, 0xFFF0000000000000u}),
              // a NaN, -0.0f, the smallest denormal, float.MaxValue, 0.1f, -infinity
              Floats<float, std::uint32_t>(PT::Single, {0x7FC00001u, 0x80000000u, 1u, 0x7F7FFFFFu,
                                                        0x3DCCCCCDu, 0xFF800000u}),
              Array(MT::Primitive(PT::DateTime),
                    {NrbfValue::DateTime(NrbfDateTime{0}),
                     NrbfValue::DateTime(NrbfDateTime::FromTicks(NrbfDateTime::kMaxTicks,
                                                                 NrbfDateTimeKind::Local))})});
}

NrbfValue StringsNullEmptyAndShared() {
  auto texts = Class("Texts");
  texts->Add("none", MT::String())
      .Add("empty", MT::String())
      .Add("shared", MT::String())
      .Add("again", MT::String())
      .Add("odd", MT::String())
      .Add("list", MT::StringArray());
  NrbfValue shared = NrbfValue::String("Çalışma, ğüşiöı İĞÜŞÖÇ");
  // The odd string needs its length given: it is quote, backslash, newline, tab, NUL and x, six
  // characters, and the plain const char* constructor would stop at the NUL after four.
  return Object(texts, {NrbfValue::Null(), NrbfValue::String(""), shared, shared,
                        NrbfValue::String(std::string("\"\\\n\t\0x", 6)),
                        Array(MT::String(), {shared, NrbfValue::Null(), NrbfValue::String("")})});
}

// The elements are declared as Object, so the JSON has to wrap each primitive in its type name,
// such as {"Int32": 5}, while the string stays bare.
NrbfValue BoxedValuesAndNullRuns() {
  std::vector<NrbfValue> items = {NrbfValue::Int32(5), NrbfValue::Decimal("1.5"),
                                  NrbfValue::TimeSpan(864'000'000'000), NrbfValue::String("s")};
  items.resize(items.size() + 300);  // one run of 300 nulls
  items.push_back(NrbfValue::Char(U'ş'));
  items.push_back(NrbfValue::Null());
  // With the Null pushed just before, this makes a run of 256, one more than the largest count a
  // single byte can hold. The UInt16 after it keeps the run from ending the array.
  items.resize(items.size() + 255);
  items.push_back(NrbfValue::UInt16(1));
  return Array(MT::Object(), items);
}

// A -> B -> A, made acyclic for ownership by a weak link, as NrbfReader makes it.
NrbfValue Cycle() {
  auto node = Class("Node");
  node->Add("label", MT::String()).Add("next", MT::Class("Node", kLibrary));
  NrbfValue a = Object(node, {NrbfValue::String("a"), NrbfValue::Null()});
  NrbfValue b = Object(node, {NrbfValue::String("b"), a});
  a.AsObject()->value(1) = b;
  // The link back to the root is the one to weaken. The returned a owns b through its strong link;
  // were that one weak instead, b would lose its last owner on return and reading the link would
  // throw.
  b.AsObject()->value(1).MakeWeak();
  return a;
}

// Deeper than GraphToJson::kMaxNesting: the JSON lists the deep part under "objects".
NrbfValue LongChain() {
  auto link = Class("Link");
  link->Add("n", MT::Primitive(PT::Int32)).Add("next", MT::Class("Link", kLibrary));
  // Built from the tail, starting with a null link, so the returned root has n = 1 and the last of
  // the 200 links has n = 200.
  NrbfValue next;
  for (std::int32_t i = 200; i > 0; --i)
    next = Object(link, {NrbfValue::Int32(i), next});
  return next;
}

NrbfValue ArraysOfEveryShape() {
  auto shapes = Class("Shapes");
  shapes->Add("jagged", MT::SystemClass("System.Int32[][]"))
      .Add("rectangular", MT::SystemClass("System.Int32[,]"))
      .Add("offset", MT::Object())
      .Add("empty", MT::PrimitiveArray(PT::Byte));
  auto jagged =
      NrbfArray::Make(MT::PrimitiveArray(PT::Int32),
                      {Array(MT::Primitive(PT::Int32), {NrbfValue::Int32(1)}), NrbfValue::Null()});
  jagged->SetShape(NrbfArrayType::Jagged, {}, {});
  std::vector<NrbfValue> cells;
  for (std::int32_t i = 0; i < 6; ++i)
    cells.push_back(NrbfValue::Int32(i));
  auto rectangular = NrbfArray::Make(MT::Primitive(PT::Int32), cells);
  // The lengths must multiply to the element count: 3 * 2 = 6 cells. Stored row by row, cell [r,
  // c] is element 2r + c, so [2, 1] holds 5.
  rectangular->SetShape(NrbfArrayType::Rectangular, {3, 2}, {});
  auto offset = NrbfArray::Make(MT::String(), {NrbfValue::String("x"), NrbfValue::Null()});
  // With a lower bound of -3, the two elements have the indices -3 and -2.
  offset->SetShape(NrbfArrayType::SingleOffset, {}, {-3});
  return Object(shapes, {NrbfValue::Array(jagged), NrbfValue::Array(rectangular),
                         NrbfValue::Array(offset), Array(MT::Primitive(PT::Byte), {})});
}

NrbfValue StructsInPlaceAndBoxed() {
  auto state = Class("State");
  state->Add("value__", MT::Primitive(PT::Int32));
  auto holder = Class("Holder");
  holder->Add("inPlace", MT::Class("State", kLibrary)).Add("boxed", MT::Object());
  NrbfValue inPlace = Object(state, {NrbfValue::Int32(1)});
  // The value-type mark sits on the object and not on its class, so both objects need it set; in
  // the JSON it becomes "$struct": true.
  inPlace.AsObject()->setValueType(true);
  NrbfValue boxed = Object(state, {NrbfValue::Int32(2)});
  boxed.AsObject()->setValueType(true);
  return Object(holder, {inPlace, boxed});
}

// Member names the JSON must escape or list: "$id", "$$x", "", and one name twice.
NrbfValue AwkwardMemberNames() {
  // The JSON uses "$id" itself, so this member is keyed "$$id"; "$$x" becomes "$$$x", and the
  // empty name stays as it is.
  auto dollars = Class("Dollars");
  dollars->Add("$id", MT::Primitive(PT::Int32)).Add("$$x", MT::String()).Add("", MT::Object());
  // Two members named "a" cannot both be keys of one JSON object, so this object gives "$values":
  // [4, "b"].
  auto twice = Class("Twice");
  twice->Add("a", MT::Primitive(PT::Int32)).Add("a", MT::String());
  auto holder = Class("Holder");
  holder->Add("dollars", MT::Class("Dollars", kLibrary)).Add("twice", MT::Class("Twice", kLibrary));
  return Object(holder,
                {Object(dollars, {NrbfValue::Int32(3), NrbfValue::String("y"), NrbfValue::Null()}),
                 Object(twice, {NrbfValue::Int32(4), NrbfValue::String("b")})});
}

// Two classes that read alike (HashSet<Int32>, one without Elements), and two libraries that
// share a short name.
NrbfValue LookAlikeClassesAndLibraries() {
  const std::string name = "System.Collections.Generic.HashSet`1[[System.Int32, mscorlib]]";
  const std::string core = "System.Core, Version=4.0.0.0";
  auto filled = Class(name, core);
  filled->Add("Capacity", MT::Primitive(PT::Int32)).Add("Elements", MT::PrimitiveArray(PT::Int32));
  auto bare = Class(name, core);
  bare->Add("Capacity", MT::Primitive(PT::Int32));
  // Version 2.0 comes before 1.0 here, so it gets the key "Thing" and 1.0 gets "Thing #2": class
  // keys are numbered in the order the classes are met.
  return Array(MT::Object(),
               {Object(filled, {NrbfValue::Int32(3),
                                Array(MT::Primitive(PT::Int32), {NrbfValue::Int32(7)})}),
                Object(bare, {NrbfValue::Int32(0)}), Object(Class("Thing", "Lib, Version=2.0"), {}),
                Object(Class("Thing", "Lib, Version=1.0"), {})});
}

struct HandGraph {
  const char* name;
  NrbfValue (*make)();
};

const HandGraph kHandGraphs[] = {
    {"every primitive at its edges", &EveryPrimitiveAtItsEdges},
    {"strings null, empty and shared", &StringsNullEmptyAndShared},
    {"boxed values and null runs", &BoxedValuesAndNullRuns},
    {"a cycle", &Cycle},
    {"a long chain", &LongChain},
    {"arrays of every shape", &ArraysOfEveryShape},
    {"structs in place and boxed", &StructsInPlaceAndBoxed},
    {"awkward member names", &AwkwardMemberNames},
    {"look-alike classes and libraries", &LookAlikeClassesAndLibraries},
    {"a string root", [] { return NrbfValue::String("kök"); }},
};

TEST(GraphJson, HandBuiltGraphsComeBackByteForByte) {
  for (const HandGraph& graph : kHandGraphs) {
    SCOPED_TRACE(graph.name);
    NrbfValue root = graph.make();
    Bytes stream = storage::NrbfWriter::Write(root);
    EXPECT_EQ(ThroughJson(stream), stream);
    // Compares with the hand-built graph and not with the stream read back, so a value that
    // NrbfWriter dropped on both passes would still show.
    EXPECT_EQ(storage::NrbfEquivalence::FirstDifference(
                  root, storage::NrbfReader::Read(ThroughJson(stream))),
              "");
  }
}

// The root is at depth 0, so links 1 to 32 nest at depths 0 to 31, and link 33, at depth 32, is
// the first to be replaced by a reference.
TEST(GraphJson, DeepGraphsNestOnlyToTheLimitAndListTheRestUnderObjects) {
  ordered_json json = GraphToJson::Convert(LongChain());
  ASSERT_TRUE(json.contains("objects"));
  std::size_t depth = 0;
  // Each nested link has a "next" key and the reference that ends the nesting has none, so the
  // loop stops there with depth 32. The contains test must come first because [] on a const json
  // needs the key to exist.
  for (const ordered_json* node = &json["root"]; node->contains("next"); node = &(*node)["next"])
    ++depth;
  EXPECT_EQ(depth, GraphToJson::kMaxNesting);
  EXPECT_TRUE(json["root"].contains("n"));
}

TEST(GraphJson, KeysClassesAndLibrariesThatReadAlikeApart) {
  ordered_json json = GraphToJson::Convert(LookAlikeClassesAndLibraries());
  std::vector<std::string> classes;
  for (const auto& [key, entry] : json["classes"].items())
    classes.push_back(key);
  EXPECT_EQ(classes,
            (std::vector<std::string>{"HashSet<Int32>", "HashSet<Int32> #2", "Thing", "Thing #2"}));
  // Both Lib versions would shorten to "Lib", so each keeps its full name as the key, while
  // System.Core has no rival and gets the short one.
  EXPECT_EQ(json["libraries"], (ordered_json{{"Lib, Version=1.0", "Lib, Version=1.0"},
                                             {"Lib, Version=2.0", "Lib, Version=2.0"},
                                             {"System.Core", "System.Core, Version=4.0.0.0"}}));
}

// A stream in a layout other than BinaryFormatter's: untyped class records (members carry their
// own types) and a string written before it is referred to.
TEST(GraphJson, StreamsInOtherLayoutsComeBackAsTheSameValues) {
  using storage::NrbfRecordType;
  storage::NrbfTestStream s;
  s.Header(1).Library(2, "Lib");
  s.Record(NrbfRecordType::ClassWithMembers).Int32(1).String("Untyped").Int32(2);
  s.String("count").String("label").Int32(2);
  // The class record gives no member types, so this value brings its own: a record type, a
  // primitive type, then the Int16.
  s.Record(NrbfRecordType::MemberPrimitiveTyped).Byte(static_cast<std::uint8_t>(PT::Int16));
  s.Little<std::int16_t>(-7);
  // The second member refers to id 3 before the string with that id has appeared, so the reader
  // must fill it in later.
  s.Reference(3).Text(3, "sonra").End();
  EXPECT_EQ(DifferenceAfterJson(s.bytes()), "");
  EXPECT_NE(ThroughJson(s.bytes()), s.bytes());  // rewritten with member types
}

// The app's own records, as the typed layer writes them.
storage::PlayGamesSave SaveWithSharingAndNulls() {
  using namespace storage;
  PlayGamesSave save;
  auto video = std::make_shared<VideoData>(VideoData{"Ders 1", "v1", "", true});
  // The same video stands at positions 0 and 2 with a null between them; the typed test reads
  // these positions back.
  save.playlistDatas = {
      std::make_shared<PlaylistData>(PlaylistData{"PL1", {video, nullptr, video}})};
  save.testUnitDatas = {std::make_shared<TestUnitData>(TestUnitData{"Deneme", true})};
  auto topic = std::make_shared<Topic>();
  topic->name = "Kaydettiklerim";
  topic->loadedPages = {0, 3, 9};
  auto cardTopic = std::make_shared<FlashCardTopic>(FlashCardTopic{-5});
  topic->flashCards = {std::make_shared<FlashCard>(FlashCard{cardTopic, 1, "a", "b", ""}),
                       std::make_shared<FlashCard>(FlashCard{cardTopic, 2, "c", "d", "p.png"})};
  save.personalTopics = {topic, std::make_shared<Topic>(), nullptr};
  save.topicDatas = {std::make_shared<TopicData>(TopicData{-5, 1})};
  auto question = std::make_shared<Question>();
  question->answers = {{QuestionAnswer::A, "Birinci"}, {QuestionAnswer::E, ""}};
  auto test = std::make_shared<TestUnit>();
  test->name = "Türkçe Deneme";
  test->questions = {question, nullptr, question};
  test->creationTime = core::DateTime::MaxValue();
  save.personalTests = {test};
  save.lastExamId = 3;
  return save;
}

core::GameData SignedInGameData() {
  core::GameData data;
  data.isLoginedOnce = true;
  // The 64-bit form of a .NET DateTime keeps its kind in the two highest bits and the ticks in the
  // low 62. Here both kind bits are set over 12345 ticks. The cast matters: shifting a plain int
  // by 62 would be undefined.
  data.lastBackupDate = core::DateTime::FromBinary((std::uint64_t{3} << 62) | 12345);
  data.email = "öğrenci@örnek.com";
  data.kvkkState = core::KVKKState::ServerError;
  return data;
}

TEST(GraphJson, TheAppsTypedRecordsComeBackByteForByte) {
  const std::pair<const char*, Bytes> records[] = {
      {"PlayGamesSave", *storage::Serializer::Serialize(SaveWithSharingAndNulls())},
      {"GameData", *storage::Serializer::Serialize(SignedInGameData())},
      {"a fresh GameData", *storage::Serializer::Serialize(core::GameData())},
      {"a list of TestUnit",
       *storage::Serializer::Serialize(SaveWithSharingAndNulls().personalTests)},
      {"a text", *storage::Serializer::Serialize(std::string("önbellek"))},
  };
  for (const auto& [name, stream] : records) {
    EXPECT_EQ(ThroughJson(stream), stream) << name;
  }
  // Equal bytes alone do not show that sharing reaches the typed objects, so the save is also
  // loaded back.
  const Bytes save = *storage::Serializer::Serialize(SaveWithSharingAndNulls());
  auto back = storage::Serializer::DeSerialize<storage::PlayGamesSave>(ThroughJson(save));
  const auto& videos = back.playlistDatas[0]->videoDatas;
  // shared_ptr compares addresses, so this needs one shared video, not two with equal contents.
  EXPECT_EQ(videos[0], videos[2]);
  EXPECT_EQ(videos[1], nullptr);
}

// The form a person reads, pinned on a small record.
TEST(GraphJson, PrintsValuesFirstAndTypeDetailOnceAtTheEnd) {
  // Pins the whole text, so a change in key order, indentation or line breaks fails here. The two
  // texts carry no "$id", unlike those of the BinaryFormatter stream in GraphToJson.h, because the
  // typed layer does not write them as one string.
  EXPECT_EQ(Printed(*storage::Serializer::Serialize(core::GameData())), R"({
  "root": {
    "$class": "GameData",
    "isLoginedOnce": false,
    "lastBackupDate": "0001-01-01T00:00:00.0000000 Unspecified",
    "email": "",
    "firebaseId": "",
    "lastExamId": 0,
    "kvkkState": {"$class": "KVKKState", "$struct": true, "value__": 0}
  },
  "classes": {
    "GameData": {
      "library": "Pusulam",
      "members": {
        "isLoginedOnce": "Boolean",
        "lastBackupDate": "DateTime",
        "email": "String",
        "firebaseId": "String",
        "lastExamId": "Int32",
        "kvkkState": {"class": "KVKKState", "library": "Pusulam"}
      }
    },
    "KVKKState": {"library": "Pusulam", "members": {"value__": "Int32"}}
  },
  "libraries": {"Pusulam": "Pusulam, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"}
}
)");
}

// ---- BinaryFormatter's own streams, from the Mono peer of the storage tests ------------------

#ifdef PUSULAM_NRBF_PEER
class MonoSamples : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = ::testing::TempDir() + "pusulam-tools-mono-XXXXXX";
    // mkdtemp replaces the six X's in place, so it needs the string's own buffer. On failure
    // written_ stays false, which the test then reports.
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    std::string command = std::string("'") + PUSULAM_MONO + "' '" + PUSULAM_NRBF_PEER +
                          "' write '" + folder_.string() + "'";
    int status = std::system(command.c_str());
    // A status of -1 means system itself failed and holds no exit code, so it is tested before
    // WEXITSTATUS.
    written_ = status != -1 && WEXITSTATUS(status) == 0;
  }
  static void TearDownTestSuite() { fs::remove_all(folder_); }

  // Static because GoogleTest makes a new fixture object for each test, while the suite setup runs
  // once without one.
  static inline fs::path folder_;
  static inline bool written_ = false;
};

TEST_F(MonoSamples, EverySampleComesBackByteForByte) {
  ASSERT_TRUE(written_) << "the Mono peer could not write its samples";
  std::size_t samples = 0;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    if (entry.path().extension() != ".bin") continue;
    ++samples;
    std::ifstream in(entry.path(), std::ios::binary);
    // istreambuf_iterator takes the bytes as they are; istream_iterator would skip those that look
    // like white space.
    Bytes stream(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(ThroughJson(stream), stream) << entry.path().filename();
  }
  // A loop over an empty folder would pass without checking anything, so a minimum number of
  // samples is required.
  EXPECT_GE(samples, 14u);
}
#else
// Uses the same suite and test name as above, so that without the peer the test is listed as
// skipped instead of vanishing.
TEST(MonoSamples, EverySampleComesBackByteForByte) {
  GTEST_SKIP() << "needs mcs and mono (Debian package mono-devel)";
}
#endif

}  // namespace
}  // namespace tools
