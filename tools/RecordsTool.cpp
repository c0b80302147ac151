/*
 * Turns a command line into one action on a record and its result on `out`. Run has Parse sort the
 * words into an Invocation, and Execute picks the command, reads the input where one is needed and
 * passes it on. Decoding goes from text to bytes to graph to JSON, and encoding goes back the same
 * way. The helpers rethrow the storage and JSON parse errors they expect as RecordsError with a
 * phrase naming the stage, and Run turns what reaches it into one line on `err`.
 */
#include "RecordsTool.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

#include "GraphToJson.h"
#include "JsonPrinter.h"
#include "JsonToGraph.h"
#include "RecordDump.h"
#include "RecordStore.h"
#include "RecordsError.h"
#include "storage/Base64.h"
#include "storage/Base64Error.h"
#include "storage/NrbfError.h"
#include "storage/NrbfReader.h"

namespace tools {
namespace {

constexpr std::string_view kUsage =
    "usage: pusulam-records COMMAND ...\n"
    "Shows the records the app keeps: a stored string is Base64 of an MS-NRBF stream (the\n"
    "bytes .NET's BinaryFormatter writes); a backup blob is such a stream's raw bytes.\n"
    "\n"
    "  decode [--blob] [FILE]           the stored string (raw stream with --blob) in FILE as "
    "JSON\n"
    "  encode [--blob] [FILE]           that JSON back to a stored string (raw stream with "
    "--blob)\n"
    "  dump [--blob] [FILE]             the stream's records, one a line\n"
    "  store --data-dir DIR list        the keys of the settings store in DIR, with value lengths\n"
    "  store --data-dir DIR get KEY     the string stored under KEY\n"
    "  store --data-dir DIR decode KEY  that string as decode shows it\n"
    "  --help                           this text\n"
    "\n"
    "FILE left out or \"-\" reads standard input. The store commands read a copy of the store\n"
    "and never change it. Errors print one line on standard error and exit with status 1.\n";

// What the words of the command line say, before any check that they fit together; Execute, Store
// and ReadInput make those checks. An empty command means that none was given.
struct Invocation {
  std::string command;
  bool blob = false;
  bool help = false;
  std::optional<std::string> dataDir;
  std::vector<std::string> operands;
};

// Options may stand before or after the command, so "--blob encode" and "encode --blob" mean the
// same. The first word that is no option is the command, and later ones are operands in their
// order.
Invocation Parse(const std::vector<std::string>& args) {
  Invocation invocation;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      invocation.help = true;
    } else if (arg == "--blob") {
      invocation.blob = true;
    } else if (arg == "--data-dir") {
      // Checked before ++i below, which would otherwise step past the last argument.
      if (i + 1 == args.size()) throw RecordsError("--data-dir needs a folder");
      invocation.dataDir = args[++i];
    } else if (arg.starts_with("--data-dir=")) {
      invocation.dataDir = arg.substr(std::string_view("--data-dir=").size());
    } else if (arg.size() > 1 && arg.front() == '-') {
      // A lone "-" does not get here, because of the size test; it stays an operand, which
      // ReadInput takes as standard input.
      throw RecordsError("unknown option \"" + arg + "\" (see --help)");
    } else if (invocation.command.empty()) {
      invocation.command = arg;
    } else {
      invocation.operands.push_back(arg);
    }
  }
  return invocation;
}

std::string ReadInput(const Invocation& invocation, std::istream& in) {
  if (invocation.operands.size() > 1) {
    throw RecordsError(invocation.command + " takes one FILE at most");
  }
  if (invocation.operands.empty() || invocation.operands[0] == "-") {
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  const std::string& name = invocation.operands[0];
  // Binary, so that no platform translates line ends inside a raw stream.
  std::ifstream file(name, std::ios::binary);
  if (!file) throw RecordsError("cannot read " + name + ": " + std::strerror(errno));
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// A blob is taken byte for byte, since white space at its ends would be data. Only the Base64 form
// is trimmed.
std::vector<std::uint8_t> StreamBytes(const std::string& input, bool blob) {
  if (blob) return std::vector<std::uint8_t>(input.begin(), input.end());
  std::string_view text = input;
  const char* space = " \t\r\n";
  // For blank input find_first_not_of gives npos, and min cuts that to the whole size, leaving an
  // empty view. On the next line npos + 1 then wraps to 0 and nothing more is removed. "QUJD\n"
  // has its last character at 3, so 5 - 4 = 1 byte goes.
  text.remove_prefix(std::min(text.size(), text.find_first_not_of(space)));
  text.remove_suffix(text.size() - (text.find_last_not_of(space) + 1));
  try {
    return storage::Base64::Decode(text);
  } catch (const storage::Base64Error& error) {
    throw RecordsError(std::string("not a stored string: ") + error.what());
  }
}

storage::NrbfValue ReadGraph(const std::vector<std::uint8_t>& bytes) {
  try {
    return storage::NrbfReader::Read(bytes);
  } catch (const storage::NrbfError& error) {
    throw RecordsError(std::string("not a record stream: ") + error.what());
  }
}

void Decode(const std::string& input, bool blob, std::ostream& out) {
  JsonPrinter::Print(GraphToJson::Convert(ReadGraph(StreamBytes(input, blob))), out);
}

void Encode(const std::string& input, bool blob, std::ostream& out) {
  // The ordered type keeps object keys in the order of the text; the plain json type would sort
  // them.
  nlohmann::ordered_json document;
  try {
    document = nlohmann::ordered_json::parse(input);
  } catch (const nlohmann::json::parse_error& error) {
    throw RecordsError(std::string("not JSON: ") + error.what());
  }
  std::vector<std::uint8_t> bytes;
  try {
    // A document of the wrong shape gives a RecordsError that already names its place, and it
    // passes this catch untouched.
    bytes = JsonToGraph::Write(document);
  } catch (const storage::NrbfError& error) {
    throw RecordsError(std::string("the JSON's graph cannot be written: ") + error.what());
  }
  // Raw output gets no line break, which would be one byte too many in the stream. The Base64 form
  // can have one because StreamBytes trims it again.
  if (blob) {
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  } else {
    out << storage::Base64::Encode(bytes) << '\n';
  }
}

void Dump(const std::string& input, bool blob, std::ostream& out) {
  try {
    // Bad Base64 leaves StreamBytes as a RecordsError, so this catch sees stream faults only.
    RecordDump::Write(StreamBytes(input, blob), out);
  } catch (const storage::NrbfError& error) {
    throw RecordsError(std::string("not a record stream: ") + error.what());
  }
}

// All checks of the words come before the RecordStore is built, so a mistyped command makes no
// copy of the store.
void Store(const Invocation& invocation, std::ostream& out) {
  if (!invocation.dataDir) throw RecordsError("store needs --data-dir DIR");
  if (invocation.blob) throw RecordsError("--blob is not an option of store");
  const std::vector<std::string>& operands = invocation.operands;
  const std::string action = operands.empty() ? std::string() : operands[0];
  const bool keyed = action == "get" || action == "decode";
  // list takes no key, while get and decode need exactly one: "get" alone and "list x" both fail
  // here.
  if (!(action == "list" && operands.size() == 1) && !(keyed && operands.size() == 2)) {
    throw RecordsError("store takes list, get KEY or decode KEY (see --help)");
  }
  RecordStore store(*invocation.dataDir);
  if (action == "list") {
    for (const RecordStore::Key& key : store.Keys())
      out << key.name << '\t' << key.length << '\n';
  } else if (action == "get") {
    out << store.Get(operands[1]) << '\n';
  } else {
    // A stored value is Base64 text, hence false for blob.
    Decode(store.Get(operands[1]), false, out);
  }
}

void Execute(const Invocation& invocation, std::istream& in, std::ostream& out) {
  const std::string& command = invocation.command;
  if (command.empty()) throw RecordsError("no command (see --help)");
  if (command == "store") return Store(invocation, out);
  // The name is checked before ReadInput, so that an unknown command fails at once instead of
  // waiting for standard input to end.
  if (command != "decode" && command != "encode" && command != "dump") {
    throw RecordsError("unknown command \"" + command + "\" (see --help)");
  }
  if (invocation.dataDir) throw RecordsError("--data-dir is an option of store only");
  const std::string input = ReadInput(invocation, in);
  if (command == "decode") return Decode(input, invocation.blob, out);
  if (command == "encode") return Encode(input, invocation.blob, out);
  Dump(input, invocation.blob, out);
}

// Messages from libraries may span lines; the tool's error is one.
std::string OneLine(std::string text) {
  // Each break becomes one space, so "\r\n" leaves two and the length stays the same.
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

}  // namespace

int RecordsTool::Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                     std::ostream& err) {
  try {
    Invocation invocation = Parse(args);
    // Help wins over a missing or unknown command, but not over a fault that Parse finds: "--help
    // --frob" is still an error.
    if (invocation.help) {
      out << kUsage;
      return 0;
    }
    Execute(invocation, in, out);
    // Pushes the result out before success is reported.
    out.flush();
    return 0;
  } catch (const std::exception& error) {
    err << "pusulam-records: " << OneLine(error.what()) << '\n';
    return 1;
  }
}

std::string_view RecordsTool::Usage() {
  return kUsage;
}

}  // namespace tools
