/*
 * Keeps the queue that orders the stream: a slot writes only a reference at once, and the object
 * it points to waits here, with its id already given, until Finish writes it.
 */
#include "storage/RecordWriter.h"

#include <utility>

namespace storage {

void RecordWriter::ReferShared(const void* identity, WriteQueued write, const void* value) {
  NrbfEmitter::Id id = out_.ForIdentity(identity);
  if (id.isNew) queue_.push_back(Queued{write, value, id.id});
  out_.Reference(id.id);
}

void RecordWriter::ReferFresh(WriteQueued write, const void* value) {
  const int32_t id = out_.ForFresh();
  queue_.push_back(Queued{write, value, id});
  out_.Reference(id);
}

void RecordWriter::Start(int32_t rootId, WriteQueued write, const void* value) {
  out_.Header(rootId);
  queue_.push_back(Queued{write, value, rootId});
}

std::vector<uint8_t> RecordWriter::Finish() {
  while (!queue_.empty()) {
    // The item is copied because pop_front destroys the original, and its write may queue further
    // objects, which this same loop then reaches.
    const Queued item = queue_.front();
    queue_.pop_front();
    item.write(*this, item.value, item.id);
  }
  out_.End();
  return out_.Take();
}

void WriteComparerObject(RecordWriter& writer, const void* comparerClass, int32_t id) {
  const auto& objectClass = *static_cast<const std::shared_ptr<const NrbfClass>*>(comparerClass);
  writer.out().EnsureObjectLibraries(*objectClass);
  writer.out().ClassHeader(objectClass, id);
}

}  // namespace storage
