// Fuzz target for NrbfReader, the reader of stored records and cloud backups.
//
// Any input may be refused with NrbfError, but nothing else may happen: no crash, hang, leak or
// undefined behaviour. And whatever the reader accepts must survive the writer: writing the
// graph and reading it back gives an equivalent graph, and writing that gives the same bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "storage/NrbfEquivalence.h"
#include "storage/NrbfReader.h"
#include "storage/NrbfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace storage;
  // Smaller than the default slot limit, so that each run stays fast; the limit logic is the same.
  NrbfReader::Limits limits;
  limits.maxSlots = std::size_t{1} << 16;
  NrbfValue graph;
  try {
    graph = NrbfReader::Read(std::span<const std::uint8_t>(data, size), limits);
  } catch (const NrbfError&) {
    return 0;
  }
  std::vector<std::uint8_t> bytes = NrbfWriter::Write(graph);
  NrbfValue again = NrbfReader::Read(bytes, limits);
  if (!NrbfEquivalence::Equivalent(graph, again)) __builtin_trap();
  if (NrbfWriter::Write(again) != bytes) __builtin_trap();
  return 0;
}
