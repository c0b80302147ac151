#include "storage/Serializer.h"

#include "storage/Base64.h"

namespace storage {

std::string Serializer::Base64EncodeSync(std::span<const uint8_t> bytes) {
  return Base64::Encode(bytes);
}

Serializer::Bytes Serializer::Base64DecodeSync(std::string_view text) {
  return Base64::Decode(text);
}

engine::Task<std::optional<Serializer::Bytes>> Serializer::WriteAsync(NrbfValue graph) {
  if (graph.IsNull()) co_return std::nullopt;
  // The graph is the worker's alone from here on: nothing else refers to it.
  auto write = [graph = std::move(graph)]() -> std::optional<Bytes> {
    return NrbfWriter::Write(graph);
  };
  co_return co_await core::TaskController::WorkAsync(std::move(write));
}

}  // namespace storage
