#pragma once
// RecordsTool: the command line of pusulam-records, which shows a person what the app keeps:
// each record in the settings store is a Base64 string of an MS-NRBF stream (the bytes .NET's
// BinaryFormatter writes), and a cloud backup is such a stream's raw bytes (a "blob").
//
//   decode [--blob] [FILE]              the record in FILE as JSON (GraphToJson.h)
//   encode [--blob] [FILE]              such JSON back to a stored string (raw bytes with --blob)
//   dump [--blob] [FILE]                the stream's records, one a line (RecordDump.h)
//   store --data-dir DIR list           the store's keys and the length of each value
//   store --data-dir DIR get KEY        the string stored under KEY
//   store --data-dir DIR decode KEY     that string as decode shows it
//   --help                              this usage
//
// FILE left out, or "-", is standard input. A stored string may end in white space (a line
// break from a shell); encode ends its string with a line break. The store commands only read,
// from a copy of the store (RecordStore.h).
//
// Thread: the main thread (the settings store is main-thread only).
// Failure: any fault of the command line or of the input (an unknown command or option, a file
// that cannot be read, bad Base64, a bad stream, bad JSON, a key the store lacks) prints one
// line "pusulam-records: <what>" on `err` and gives status 1; nothing throws out of Run.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

class RecordsTool {
 public:
  // `args` are the command-line arguments after the program's name. Returns the exit status.
  static int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err);

  static std::string_view Usage();
};

}  // namespace tools
