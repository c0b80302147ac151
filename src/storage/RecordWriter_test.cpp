/*
 * Checks that RecordWriter, which goes straight from the records to bytes, gives the same stream
 * as building a graph with Serializer::ToGraph and writing it with NrbfWriter. Each sample value
 * is wrapped as a pair of closures, one per path, and a single loop compares their results. A
 * second test feeds both paths the same broken values and expects both to throw.
 */
#include "storage/RecordWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "storage/NrbfWriter.h"
#include "storage/RecordTestSamples.h"
#include "storage/Serializer.h"

namespace storage {
namespace {

using Bytes = std::vector<uint8_t>;
template <class R>
using List = std::vector<std::shared_ptr<R>>;

// The closures hide the value's type, so saves, lists and plain texts can share one vector.
struct Case {
  const char* name;
  std::function<Bytes()> typed;  // RecordWriter's bytes
  std::function<Bytes()> graph;  // NrbfWriter's bytes of the same value's graph
};

// Each closure calls make itself, so the two paths get separately built values; make must
// therefore give equal content on every call.
template <class T>
Case Both(const char* name, std::function<T()> make) {
  return Case{name, [make] { return RecordWriter::Write(make()).value(); },
              [make] { return NrbfWriter::Write(Serializer::ToGraph(make())); }};
}

// A list of `count` records, each shared by the next entry: ids are asked for twice in a row.
List<TestUnitData> RepeatedEntries(int count) {
  List<TestUnitData> list;
  for (int i = 0; i < count; ++i) {
    auto data = std::make_shared<TestUnitData>(TestUnitData{"t" + std::to_string(i), i % 2 == 0});
    list.push_back(data);
    // Record 0 gives t0 and then null, record 1 gives t1 twice, so back references and nulls are
    // mixed.
    list.push_back(i % 3 == 0 ? nullptr : data);
  }
  return list;
}

// The 300 null entries exceed what the one-byte count of an MS-NRBF ObjectNullMultiple256 record
// can hold.
std::vector<Case> Cases() {
  return {
      Both<PlayGamesSave>("sample_save", SampleSave),
      Both<PlayGamesSave>("empty_save", [] { return PlayGamesSave{}; }),
      Both<PlayGamesSave>("generated_small", [] { return GeneratedSave(2, 3, 2); }),
      Both<PlayGamesSave>("generated_big", [] { return GeneratedSave(1, 400, 80); }),
      Both<core::GameData>("game_data", SampleGameData),
      Both<core::GameData>("game_data_default", [] { return core::GameData{}; }),
      Both<std::shared_ptr<TestUnit>>("shared_root", SampleTest),
      Both<List<TestUnit>>("list_root", [] { return GeneratedSave(3, 40, 0).personalTests; }),
      Both<List<Topic>>("topics_root", [] { return GeneratedSave(4, 0, 0).personalTopics; }),
      Both<List<PlaylistData>>("playlists_root",
                               [] { return GeneratedSave(5, 0, 30).playlistDatas; }),
      Both<List<TestUnitData>>("repeated_entries", [] { return RepeatedEntries(700); }),
      Both<List<VideoData>>("null_entries", [] { return List<VideoData>(300); }),
      Both<std::string>("text_root", [] { return std::string("önbellek"); }),
  };
}

TEST(RecordWriter, WritesTheSameBytesAsTheGraphWriterForEveryValue) {
  for (const Case& sample : Cases()) {
    const Bytes typed = sample.typed();
    const Bytes graph = sample.graph();
    // The size is asserted first, and the bytes are compared inside EXPECT_TRUE so that a mismatch
    // prints the sample's name rather than two long vectors.
    ASSERT_EQ(typed.size(), graph.size()) << sample.name;
    EXPECT_TRUE(typed == graph) << sample.name;
  }
}

TEST(RecordWriter, FailsWhereTheGraphWriterFails) {
  PlayGamesSave badText = SampleSave();
  // 0xC3 opens a two-byte UTF-8 sequence, but "(" is not a continuation byte.
  badText.personalTests[0]->questions[0]->answers[QuestionAnswer::B] = "\xC3(";
  EXPECT_THROW(RecordWriter::Write(badText), NrbfError);
  EXPECT_THROW(NrbfWriter::Write(Serializer::ToGraph(badText)), NrbfError);

  // All bits set leave 2^62 - 1 ticks below the two kind bits, about 4.6e18, where DateTime ends
  // near 3.2e18.
  core::GameData badDate;
  badDate.lastBackupDate = core::DateTime::FromBinary(~uint64_t{0});  // ticks beyond MaxValue
  EXPECT_THROW(RecordWriter::Write(badDate), NrbfError);
  EXPECT_THROW(NrbfWriter::Write(Serializer::ToGraph(badDate)), NrbfError);

  // An absent root is not an error: the result is simply empty.
  EXPECT_FALSE(RecordWriter::Write(std::shared_ptr<TestUnit>()).has_value());
}

}  // namespace
}  // namespace storage
