#pragma once
// NrbfEmitter: the record-level half of writing a stream the way .NET's BinaryFormatter writes
// it: object ids handed out as BinaryFormatter hands them out, each library written once before
// the first record that needs it, each class's metadata written in full once and referred to
// afterwards (ClassWithId), runs of null elements folded into one record, and the fields of the
// records themselves.
//
// Two walkers drive it: NrbfWriter walks an object graph (NrbfValue), RecordWriter walks the
// app's typed records. Whatever decides bytes beyond the walk's order lives here, so that both
// give the same bytes for the same values.
//
// Owner: one walker, for one stream; one thread. Failure: NrbfError from the byte writer
// (strings that are not UTF-8, DateTime beyond MaxValue, ...), for a class record whose library
// was never written, and when the ids run out.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "storage/NrbfByteWriter.h"
#include "storage/NrbfClass.h"
#include "storage/NrbfRecordType.h"

namespace storage {

class NrbfEmitter {
 public:
  struct Id {
    std::int32_t id = 0;
    bool isNew = false;
  };

  // ---- Ids. One counter serves objects, strings and libraries. ----
  // The id of an object or string known by its address. Asking for one seen before still
  // advances the counter, except when it is the same one as the last asked for.
  Id ForIdentity(const void* identity);
  // The id of an object or string that is asked for this once only (a new one).
  std::int32_t ForFresh();
  // A value-type object written in place: the negated counter, no identity.
  std::int32_t ForNested() { return -Advance(); }

  // ---- Records. ----
  void Header(std::int32_t rootId);
  void End() { Record(NrbfRecordType::MessageEnd); }
  // A BinaryLibrary record unless `name` is empty (the base library) or already written.
  void EnsureLibrary(const std::string& name);
  // The libraries an object of `objectClass` needs before its record, in the order NrbfWriter
  // ensures them, when its Class-typed members hold values of their declared classes (always so
  // for the typed records): the class's own, then each Class member's, in member order. Cheap
  // once done for a class.
  void EnsureObjectLibraries(const NrbfClass& objectClass);
  // An object's class record: ClassWithId when an earlier object of the same class name had the
  // same members, else the full metadata. REQUIRES: `objectClass` outlives the emitter.
  void ClassHeader(const std::shared_ptr<const NrbfClass>& objectClass, std::int32_t id);
  // The extra information of a member or element type (primitive code, class name, library).
  void MemberType(const NrbfMemberType& type);
  void StringRecord(std::int32_t id, std::string_view text);
  // The record of a one-dimensional array with a lower bound of 0: the compact record for
  // elements of a primitive type, strings or objects, else the general one.
  void SingleArrayHeader(const NrbfMemberType& elementType, std::int32_t id, std::int32_t length);
  void Reference(std::int32_t id);
  // A null member: ObjectNull.
  void NullMember();
  // A null element: counted, and written as one record with the run it belongs to.
  void NullElement(std::size_t count = 1) { pendingNulls_ += count; }
  // Writes the run of null elements counted so far, if any.
  void FlushNulls();
  void Record(NrbfRecordType type) { out_.WriteByte(static_cast<std::uint8_t>(type)); }

  NrbfByteWriter& out() { return out_; }
  std::vector<std::uint8_t> Take() { return out_.Take(); }

 private:
  struct Layout {
    std::int32_t metadataId = 0;
    std::shared_ptr<const NrbfClass> objectClass;
  };
  // What is known of one class object: the metadata id its objects refer to (0: each writes
  // its full metadata) once decided, and whether its libraries are written.
  struct ClassState {
    bool decided = false;
    std::int32_t metadataId = 0;
    bool librariesWritten = false;
  };

  std::int32_t Advance();
  ClassState& StateOf(const NrbfClass& objectClass);
  void FullMetadata(const NrbfClass& objectClass, std::int32_t id);

  NrbfByteWriter out_;
  std::int32_t next_ = 1;
  const void* previous_ = nullptr;
  std::int32_t previousId_ = 0;
  char freshToken_ = 0;  // stands for identities asked for once, seen nowhere else
  std::unordered_map<const void*, std::int32_t> ids_;
  std::unordered_map<std::string, std::int32_t> libraries_;
  std::unordered_map<std::string, Layout> layouts_;
  std::unordered_map<const NrbfClass*, ClassState> classes_;
  // Classes asked about lately, by address: a few classes take turns through a stream.
  std::pair<const NrbfClass*, ClassState*> recent_[16] = {};
  const std::string* lastLibrary_ = nullptr;  // the name last found written
  std::size_t pendingNulls_ = 0;
};

}  // namespace storage
