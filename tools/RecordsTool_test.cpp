/*
 * Checks the tool mostly from inside the process, by calling Run with string streams and comparing
 * status, output and error line. Records come from the app's own Serializer, and stores are
 * written with its SqliteSettingsStore, so the tool is held to what the app really produces. Each
 * test that needs files works in a Folder of its own. The store tests also compare the store's
 * bytes before and after a command. Only the last test starts the built program, through a shell.
 */
#include "RecordsTool.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "platform/SettingsLocation.h"
#include "platform/SqliteSettingsStore.h"
#include "storage/Base64.h"
#include "storage/Serializer.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// The status starts at -1, which Run does not return, so a result that was never filled in cannot
// pass for success.
struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

// Input left out is an empty standard input, not a wait for the terminal.
Result RunTool(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  Result result;
  result.status = RecordsTool::Run(args, in, out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

// Tests call this again to get the expected value, so it must give the same string each time. The
// Turkish letters take two bytes each in UTF-8 and so show whether text outside ASCII survives.
std::string StoredGameData() {
  core::GameData data;
  data.email = "öğrenci@örnek.com.tr";
  data.lastExamId = 42;
  return storage::Base64::Encode(*storage::Serializer::Serialize(data));
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder of its own under the test's temp folder, removed afterwards.
class Folder {
 public:
  Folder() {
    // mkdtemp writes the chosen name over the six X's in place, so the pattern must be a writable
    // string, and it holds the real path afterwards.
    std::string pattern = ::testing::TempDir() + "pusulam-records-test-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~Folder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  fs::path File(const std::string& name, const std::string& content) const {
    // The temporary stream is closed at the end of this statement, so the content is on file
    // before the path is returned.
    std::ofstream(path_ / name, std::ios::binary) << content;
    return path_ / name;
  }

 private:
  fs::path path_;
};

TEST(RecordsTool, DecodeAndEncodeGiveTheStoredStringBack) {
  const std::string stored = StoredGameData();
  // The added line break stands for the one a shell leaves; the decoder must trim it.
  Result decoded = RunTool({"decode"}, stored + "\n");
  ASSERT_EQ(decoded.status, 0) << decoded.err;
  EXPECT_NE(decoded.out.find("\"email\": \"öğrenci@örnek.com.tr\""), std::string::npos);
  Result encoded = RunTool({"encode", "-"}, decoded.out);
  ASSERT_EQ(encoded.status, 0) << encoded.err;
  // Compares the whole string, so any change in record order, ids or values on the way through
  // JSON shows up here.
  EXPECT_EQ(encoded.out, stored + "\n");
  EXPECT_EQ(encoded.err, "");
}

TEST(RecordsTool, BlobsAreRawStreamsInAndOut) {
  Folder folder;
  const std::vector<std::uint8_t> bytes = storage::Base64::Decode(StoredGameData());
  fs::path blob = folder.File("backup.bin", std::string(bytes.begin(), bytes.end()));
  Result decoded = RunTool({"decode", "--blob", blob.string()});
  ASSERT_EQ(decoded.status, 0) << decoded.err;
  // The option stands before the command here, to show that Parse accepts either order.
  Result encoded = RunTool({"--blob", "encode"}, decoded.out);
  ASSERT_EQ(encoded.status, 0) << encoded.err;
  EXPECT_EQ(encoded.out, std::string(bytes.begin(), bytes.end()));
  Result dumped = RunTool({"dump", "--blob", blob.string()});
  ASSERT_EQ(dumped.status, 0) << dumped.err;
  // rfind with position 0 tests for a prefix: it can match only at the start, and gives 0 if it
  // does.
  EXPECT_EQ(dumped.out.rfind("       0 SerializedStreamHeader root=1\n", 0), 0u) << dumped.out;
  EXPECT_NE(dumped.out.find("ClassWithMembersAndTypes id=1 GameData"), std::string::npos);
}

TEST(RecordsTool, HelpPrintsTheUsage) {
  Result help = RunTool({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, RecordsTool::Usage());
  EXPECT_NE(help.out.find("store --data-dir DIR list"), std::string::npos);
}

struct BadInput {
  std::vector<std::string> args;
  std::string input;
  const char* says;  // part of the error line
};

// Each row is one fault with the part of the message that tells it from the others. The rows go
// from the command line through Base64, stream and JSON to the store.
TEST(RecordsTool, BadInputGivesOneErrorLineAndStatusOne) {
  Folder folder;
  const std::string empty = folder.path().string();
  // Given with --blob, this Base64 text is read as raw bytes and must fail as a stream. Its first
  // 40 characters are whole groups of four, so they decode to 30 bytes, and the fault is the cut
  // stream, not the Base64.
  const std::string stored = StoredGameData();
  // "AAAA" is sound Base64 for three zero bytes, so it gets past the decoder and fails in the
  // stream reader. The Byte row uses 300 because it is above 255, the largest value a byte holds.
  const BadInput cases[] = {
      {{}, "", "no command"},
      {{"frobnicate"}, "", "unknown command \"frobnicate\""},
      {{"decode", "--frob"}, "", "unknown option \"--frob\""},
      {{"decode", "a", "b"}, "", "one FILE at most"},
      {{"decode", (folder.path() / "missing").string()}, "", "No such file"},
      {{"decode", "--data-dir", empty}, "", "--data-dir is an option of store"},
      {{"decode"}, "not base64!", "not a stored string: base64:"},
      {{"decode"}, "AAAA", "not a record stream: nrbf: "},
      {{"decode", "--blob"}, stored, "not a record stream"},
      {{"dump"}, stored.substr(0, 40), "not a record stream"},
      {{"encode"}, "{\"root\": ", "not JSON"},
      {{"encode"}, "[1]", "the document must be an object with a \"root\""},
      {{"encode"}, "{\"root\": \"x\", \"extra\": 1}", "unknown key \"extra\""},
      {{"encode"}, "{\"root\": 5}", "root: the member or array declares no primitive type"},
      {{"encode"}, "{\"root\": {\"$class\": \"Nope\"}}", "root: class \"Nope\" is not in classes"},
      {{"encode"}, "{\"root\": {\"$ref\": 3}}", "{\"$ref\": 3} names no \"$id\""},
      {{"encode"}, "{\"root\": null}", "the JSON's graph cannot be written: nrbf: the root"},
      {{"encode"},
       R"({"root": {"$class": "A", "n": 1}, "classes": {"A": {"members": {"n": "Byte", "m": "String"}}}})",
       "root: member 'm' is missing"},
      {{"encode"},
       R"({"root": {"$class": "A", "n": 300}, "classes": {"A": {"members": {"n": "Byte"}}}})",
       "root.n: a Byte must be an integer from 0 to 255"},
      {{"encode"},
       R"({"root": {"$array": "Object", "$items": [1]}})",
       "root[0]: the member or array declares no primitive type here"},
      {{"encode"},
       R"({"root": {"$class": "A"}, "classes": {"A": {"library": "L"}}})",
       "classes.A: library \"L\" is not in libraries"},
      {{"store", "list"}, "", "store needs --data-dir DIR"},
      {{"store", "--data-dir"}, "", "--data-dir needs a folder"},
      {{"store", "--data-dir", empty, "list"}, "", "no settings store at"},
      {{"store", "--data-dir", empty, "get"}, "", "store takes list, get KEY or decode KEY"},
      {{"store", "--blob", "--data-dir", empty, "list"}, "", "--blob is not an option of store"},
  };
  for (const BadInput& bad : cases) {
    std::string command;
    for (const std::string& arg : bad.args)
      command += arg + " ";
    // Names the failing row's arguments in the report; without it every row would fail at the same
    // lines.
    SCOPED_TRACE(command);
    Result result = RunTool(bad.args, bad.input);
    EXPECT_EQ(result.status, 1);
    // Exactly one line break: the message is not empty of one and does not span lines, even when a
    // library's text does.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_EQ(result.err.rfind("pusulam-records: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find(bad.says), std::string::npos) << result.err;
  }
}

// Gives each test a fresh store with two values, one a real record and one plain text. googletest
// builds a new fixture object for every test, so dir_ and its store are never shared between them.
class StoreCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store is local so that it is closed before the test body runs, and the tool meets a
    // store no one has open.
    platform::SqliteSettingsStore store(platform::SettingsLocation::DatabaseFile(dir_.path()));
    // Written out of alphabetical order, so the list test can tell sorted keys from keys in order
    // of writing.
    store.SetString("game_data", StoredGameData());
    store.SetString("a_text", "düz metin");
    ASSERT_TRUE(store.Flush());
  }
  // Puts the words that select this fixture's store in front of the action, so {"get", "late"}
  // becomes store --data-dir DIR get late.
  std::vector<std::string> Args(std::vector<std::string> action) const {
    std::vector<std::string> args = {"store", "--data-dir", dir_.path().string()};
    args.insert(args.end(), action.begin(), action.end());
    return args;
  }
  fs::path File() const { return platform::SettingsLocation::DatabaseFile(dir_.path()); }

  Folder dir_;
};

TEST_F(StoreCommands, ListGetAndDecodeReadTheStoreWithoutChangingIt) {
  const std::string before = ReadFile(File());
  Result list = RunTool(Args({"list"}));
  EXPECT_EQ(list.status, 0) << list.err;
  // Lengths are in bytes: "düz metin" has 9 characters but 10 bytes in UTF-8, because ü takes two.
  EXPECT_EQ(list.out, "a_text\t" + std::to_string(std::string("düz metin").size()) +
                          "\ngame_data\t" + std::to_string(StoredGameData().size()) + "\n");
  Result get = RunTool(Args({"get", "game_data"}));
  EXPECT_EQ(get.status, 0) << get.err;
  EXPECT_EQ(get.out, StoredGameData() + "\n");
  Result decode = RunTool(Args({"decode", "game_data"}));
  EXPECT_EQ(decode.status, 0) << decode.err;
  // Decoding from the store must print just what decode prints for the same string on standard
  // input.
  EXPECT_EQ(decode.out, RunTool({"decode"}, StoredGameData()).out);
  EXPECT_EQ(ReadFile(File()), before);
  // A log beside the database would mean that the tool had opened the original and not its copy.
  EXPECT_FALSE(fs::exists(File().string() + "-wal"));
}

// The app keeps its store open while it runs; what it flushed waits in the write-ahead log.
TEST_F(StoreCommands, SeesWhatARunningAppFlushedAndLeavesItsFilesAlone) {
  // This store must stay open to the end of the test. When the last connection closes, SQLite
  // moves the log into the database and deletes it, and there would be nothing left to check.
  platform::SqliteSettingsStore app(File());
  app.SetString("late", "sonradan");
  ASSERT_TRUE(app.Flush());
  const fs::path log = File().string() + "-wal";
  // Without a log the test would pass even if the tool ignored logs, so it stops here.
  ASSERT_TRUE(fs::exists(log));
  const std::string database = ReadFile(File());
  const std::string logged = ReadFile(log);
  Result get = RunTool(Args({"get", "late"}));
  EXPECT_EQ(get.status, 0) << get.err;
  EXPECT_EQ(get.out, "sonradan\n");
  EXPECT_EQ(ReadFile(File()), database);
  EXPECT_EQ(ReadFile(log), logged);
}

TEST_F(StoreCommands, AKeyTheStoreLacksOrAValueThatIsNoRecordIsAnError) {
  Result missing = RunTool(Args({"get", "nope"}));
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "pusulam-records: the store has no key \"nope\"\n");
  // The value has a space inside it and a letter outside ASCII. Trimming touches only the ends, so
  // Base64 decoding must refuse it.
  Result text = RunTool(Args({"decode", "a_text"}));
  EXPECT_EQ(text.status, 1);
  EXPECT_NE(text.err.find("not a stored string"), std::string::npos) << text.err;
}

TEST_F(StoreCommands, AFileThatIsNoStoreIsAnErrorAndStaysWhereItIs) {
  // Overwrites the good store from SetUp with 4096 bytes that are no SQLite file.
  std::ofstream(File(), std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
  Result list = RunTool(Args({"list"}));
  EXPECT_EQ(list.status, 1);
  EXPECT_NE(list.err.find("is not a usable settings store"), std::string::npos) << list.err;
  EXPECT_EQ(std::count(list.err.begin(), list.err.end(), '\n'), 1) << list.err;
  // Opening a broken store in place would set it aside; the same bytes under the same name show
  // that only the copy was opened.
  EXPECT_EQ(ReadFile(File()), std::string(4096, 'x'));
}

// The program itself, for its exit status.
TEST(RecordsProgram, ExitsWithZeroForHelpAndOneForAnError) {
  // Quoted for the shell, so that a build path with spaces stays one word.
  const std::string tool = std::string("'") + PUSULAM_RECORDS_TOOL + "'";
  const std::pair<std::string, int> runs[] = {{tool + " --help", 0}, {tool + " nope", 1}};
  for (const auto& [command, expected] : runs) {
    int status = std::system((command + " >/dev/null 2>&1").c_str());
    // -1 means that no child could be started, and then there is no exit status to take out.
    ASSERT_NE(status, -1);
    // system gives a wait status, not the exit code itself: on Linux an exit with 1 comes back as
    // 256, from which WEXITSTATUS takes the 1.
    EXPECT_EQ(WEXITSTATUS(status), expected) << command;
  }
}

}  // namespace
}  // namespace tools
