#pragma once
// JsonToGraph: the stream that pusulam-records' JSON form of a graph (see GraphToJson.h)
// describes. What GraphToJson made of a stream comes back as the same values with the same
// sharing, and as the same bytes wherever the stream was written as BinaryFormatter (and our
// NrbfWriter) write one; other streams (untyped class records, for example) come back in that
// standard layout.
//
// Reading is strict, so that an edit that does not say what it means is refused rather than
// guessed at: every member of a class must be given and no other, a primitive must fit its
// type, a value where the type is not declared must carry one ({"Int32": 5}), every "$ref" must
// name an "$id" and every key must be known. JSON nested deeper than kMaxDepth is refused.
//
// Pure function of the document; any thread.
// Failure: RecordsError naming the place in the document ("root.videoDatas.$items[2]: ...");
// storage::NrbfError when the graph described cannot be written (a value that does not fit its
// member's type, a shape that does not fit its items, ...).

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace tools {

class JsonToGraph {
 public:
  static constexpr std::size_t kMaxDepth = 256;

  static std::vector<std::uint8_t> Write(const nlohmann::ordered_json& document);
};

}  // namespace tools
