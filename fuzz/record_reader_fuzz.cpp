// Fuzz target for RecordReader, the straight reader of the app's typed records, against the
// graph path (NrbfReader, then the codecs) it stands in for.
//
// Any input may be left to the graph path (no value), but nothing else may happen: no crash,
// hang, leak or undefined behaviour. And whatever the straight reader takes, for each root
// type the app stores, the graph path must take too and read as the same value; and writing
// that value straight must give the graph writer's bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "storage/NrbfEquivalence.h"
#include "storage/NrbfWriter.h"
#include "storage/PlayGamesSave.h"
#include "storage/RecordReader.h"
#include "storage/RecordWriter.h"
#include "storage/Serializer.h"

namespace {

using namespace storage;

template <class T>
void Check(std::span<const std::uint8_t> bytes) {
  const std::optional<T> straight = RecordReader::TryRead<T>(bytes);
  if (!straight) return;
  T generic{};
  try {
    generic = Serializer::DeSerializeThroughGraph<T>(bytes);
  } catch (const NrbfError&) {
    __builtin_trap();  // taken straight, refused by the graph path
  }
  const NrbfValue graph = Serializer::ToGraph(*straight);
  if (!NrbfEquivalence::Equivalent(graph, Serializer::ToGraph(generic))) __builtin_trap();
  if (RecordWriter::Write(*straight) != NrbfWriter::Write(graph)) __builtin_trap();
}

template <class R>
using List = std::vector<std::shared_ptr<R>>;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  Check<PlayGamesSave>(bytes);
  Check<core::GameData>(bytes);
  Check<List<TestUnit>>(bytes);
  Check<List<Topic>>(bytes);
  Check<List<PlaylistData>>(bytes);
  Check<List<TestUnitData>>(bytes);
  Check<List<TopicData>>(bytes);
  Check<std::shared_ptr<TestUnit>>(bytes);
  Check<std::string>(bytes);
  return 0;
}
