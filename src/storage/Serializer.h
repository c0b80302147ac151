#pragma once
// Serializer: a record's stored form: its object graph in the .NET Remoting
// Binary Format (MS-NRBF), and that in Base64 for the settings store.
//
// A value to store is a record (by value or through a shared_ptr), a list of
// records, or a text. Serialize and DeSerialize are pure functions of their
// input (any thread); SerializeAsync copies the value on the calling (main)
// thread, so the records may change as soon as it returns, and encodes the
// copy as a work item.
//
// Two paths give the same results: the graph path (ToGraph and NrbfWriter,
// NrbfReader and FromGraph), which takes any stream the format allows, and the
// straight path (RecordWriter, RecordReader), which goes between the records
// and the bytes without the graph. Serialize writes straight, byte for byte
// what the graph path writes; DeSerialize reads straight the streams
// BinaryFormatter and RecordWriter write and leaves any other to the graph
// path.
// Failure: NrbfError for a graph that cannot be written or bytes that do not
// hold a value of the asked type; Base64Error for malformed Base64.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/TaskController.h"
#include "engine/Task.h"
#include "storage/NrbfReader.h"
#include "storage/NrbfWriter.h"
#include "storage/RecordCodec.h"
#include "storage/RecordCopy.h"
#include "storage/RecordReader.h"
#include "storage/RecordWriter.h"

namespace storage {

class Serializer {
 public:
  using Bytes = std::vector<uint8_t>;

  // The graph of `value`; null for an absent record.
  template <class T>
  static NrbfValue ToGraph(const T& value);
  // The value a graph holds; throws NrbfError when its root is not a T.
  template <class T>
  static T FromGraph(const NrbfValue& root);

  // The stored bytes of `value`, or none for an absent record. Written straight from the
  // records (RecordWriter): the bytes NrbfWriter writes for ToGraph(value).
  template <class T>
  static std::optional<Bytes> Serialize(const T& value) {
    return RecordWriter::Write(value);
  }
  // The value `bytes` hold. Read straight into the records (RecordReader) when the stream has
  // the shape BinaryFormatter and RecordWriter give it, else through the graph; the result, value
  // or error, is the graph path's either way.
  template <class T>
  static T DeSerialize(std::span<const uint8_t> bytes) {
    if (std::optional<T> value = RecordReader::TryRead<T>(bytes)) return std::move(*value);
    return DeSerializeThroughGraph<T>(bytes);
  }
  // The graph path alone: NrbfReader, then FromGraph.
  template <class T>
  static T DeSerializeThroughGraph(std::span<const uint8_t> bytes) {
    return FromGraph<T>(NrbfReader::Read(bytes));
  }
  // REQUIRES: main thread.
  template <class T>
  static engine::Task<std::optional<Bytes>> SerializeAsync(const T& value) {
    auto write = [copy = RecordCopy::Of(value)] { return Serialize(copy); };
    return core::TaskController::WorkAsync(std::move(write));
  }

  static std::string Base64EncodeSync(std::span<const uint8_t> bytes);
  // Accepts the URL-safe alphabet too ("-" and "_").
  static Bytes Base64DecodeSync(std::string_view text);
};

template <class T>
NrbfValue Serializer::ToGraph(const T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    return NrbfValue::String(value);
  } else if constexpr (core::Record<T>) {
    EncodeContext context;
    return NrbfValue::Object(EncodeRecord(value, context));
  } else {
    EncodeContext context;
    return Codec<T>::Encode(value, context);
  }
}

template <class T>
T Serializer::FromGraph(const NrbfValue& root) {
  DecodeContext context;
  T value{};
  if constexpr (core::Record<T>) {
    DecodeRecord(*root.AsObject(), value, context);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (root.StringOrNull() == nullptr)
      throw NrbfError("expected a text root, found " + root.Describe());
    value = root.AsString();
  } else {
    if (root.IsNull()) throw NrbfError("the stream's root is null");
    if constexpr (requires { Codec<T>::Name(); }) {
      ExpectClass(*root.AsObject(), Codec<T>::Name());
    }
    Codec<T>::Decode(root, value, context);
  }
  return value;
}

}  // namespace storage
