/*
 * Runs the store against real files in a scratch folder. Most tests set values, flush, and open a
 * second store on the same path, so that what they read comes from disk. Others put a broken file,
 * a folder or a competing lock in the way first, and look at the log and at the renamed files
 * afterwards. The last test forks a child that flushes without pause, kills it, and checks that
 * the file holds one complete generation of values.
 */
#include "platform/SqliteSettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/LogCapture.h"
#include "platform/ScratchFolder.h"
#include "platform/SqliteConnection.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

// A file that does not exist reads as an empty string; the set-aside test relies on this when it
// compares WAL files that may be absent.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The mt19937 sequence is fixed by the standard, so a test can call this again with the same seed
// to get the expected bytes instead of keeping them.
std::string RandomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes)
    byte = static_cast<char>(random());
  return bytes;
}

// Runs SQL on `file` through a connection of its own.
void RunSql(const fs::path& file, const std::string& sql) {
  SqliteConnection connection;
  // A failed ASSERT returns from this helper alone; the failure is recorded but the caller goes
  // on.
  ASSERT_TRUE(connection.Open(file).ok());
  const SqliteStatus status = connection.Execute(sql);
  ASSERT_TRUE(status.ok()) << status.message();
}

class SqliteSettingsStoreTest : public ::testing::Test {
 protected:
  // One folder down from the scratch folder, so that opening creates it.
  fs::path File() const { return scratch.path() / "com.pusulam.yks" / "settings.db"; }

  // In `store = Open()` the new store is made before the old one is destroyed, so both have the
  // file open for a moment. Whatever the old store has not flushed is lost.
  std::unique_ptr<SqliteSettingsStore> Open(SqliteSettingsStore::Options options = {}) {
    return std::make_unique<SqliteSettingsStore>(File(), options);
  }

  // The names the store has moved files to: "<file>.broken-<time>", without
  // the companion suffixes (the database file itself may be absent).
  std::vector<std::string> SetAside() const {
    // A set, because a database and its companions shorten to the same name and must count as one.
    std::set<std::string> names;
    std::error_code error;
    // With the error code a missing folder gives an empty listing instead of an exception.
    for (const auto& entry : fs::directory_iterator(File().parent_path(), error)) {
      std::string name = entry.path().string();
      if (name.find(".broken-") == std::string::npos) continue;
      for (std::string_view suffix : {"-wal", "-shm", "-journal"}) {
        // For example "settings.db.broken-<time>-wal" becomes "settings.db.broken-<time>".
        if (name.ends_with(suffix)) name.resize(name.size() - suffix.size());
      }
      names.insert(name);
    }
    return {names.begin(), names.end()};
  }

  ScratchFolder scratch;
  engine::LogCapture log;
};

TEST_F(SqliteSettingsStoreTest, ValuesSurviveReopenOnlyOnceFlushed) {
  auto store = Open();
  ASSERT_TRUE(store->IsBackedByFile());
  store->SetString("gameData", "first");
  store->SetString("topicDatas", "kept");
  ASSERT_TRUE(store->Flush());
  store->SetString("gameData", "changed, never flushed");
  store->SetString("testUnitDatas", "never flushed");
  // gameData was clean after the flush and is pending again, testUnitDatas is new, and topicDatas
  // is untouched: two.
  EXPECT_EQ(store->PendingCount(), 2u);
  // Destroyed before the reopening, so that the warning is logged by the time it is counted.
  store.reset();
  EXPECT_EQ(log.Count(LogLevel::Warning, "2 changes never flushed"), 1);

  store = Open();
  EXPECT_EQ(store->GetString("gameData"), "first");
  EXPECT_EQ(store->GetString("topicDatas"), "kept");
  EXPECT_FALSE(store->HasKey("testUnitDatas"));
  EXPECT_EQ(store->PendingCount(), 0u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SqliteSettingsStoreTest, AbsentKeysGiveTheFallbackAndEmptyValuesArePresent) {
  auto store = Open();
  store->SetString("empty", "");
  store->SetString("text", "değer");
  // The first pass reads from memory, the second reads the same answers back from the file.
  for (bool reopened : {false, true}) {
    SCOPED_TRACE(reopened ? "after reopening" : "before flushing");
    if (reopened) {
      ASSERT_TRUE(store->Flush());
      store = Open();
    }
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_TRUE(store->HasKey("text"));
    EXPECT_FALSE(store->HasKey("absent"));
    // A prefix of the stored key "text" must not match.
    EXPECT_FALSE(store->HasKey("tex"));
    EXPECT_EQ(store->GetString("empty", "fallback"), "");
    EXPECT_EQ(store->GetString("text", "fallback"), "değer");
    EXPECT_EQ(store->GetString("absent", "fallback"), "fallback");
    EXPECT_EQ(store->GetString("absent"), "");
  }
}

TEST_F(SqliteSettingsStoreTest, KeysAndValuesRoundTripByteExact) {
  std::string large;
  // At least 12288 bytes, three times SQLite's default page size of 4096, so the value cannot fit
  // in one such page.
  while (large.size() < 12 * 1024)
    large += "Sınav günü yaklaşıyor: ÇĞİÖŞÜ çğıöşü. ";
  // These would suffer if text were pasted into SQL, cut at a zero byte or converted as UTF-8. The
  // binary value needs its explicit length of 6: built from the bare literal, the string would
  // stop after "a". The last case uses the empty string as a key.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"türkçe", "Öğrenci çalışma planını güncelledi: İstanbul, Iğdır, Şırnak"},
      {"'); DROP TABLE settings; --", "x'); DELETE FROM settings; --"},
      {"quotes \" ' `", "\"double\" 'single' `back` \\ ? ?1 :name @p $v %"},
      {"large", large},
      {"binary", std::string("a\0b\xff\xfe\x01", 6)},
      {"random", RandomBytes(20 * 1024, 7)},
      {"", "empty key"},
  };
  auto store = Open();
  for (const auto& [key, value] : cases)
    store->SetString(key, value);
  ASSERT_TRUE(store->Flush());
  store = Open();
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE("key " + key);
    // Compared inside EXPECT_TRUE so that a failure does not print kilobytes of binary data.
    EXPECT_TRUE(store->GetString(key) == value) << "value differs";
  }
  store.reset();

  SqliteConnection raw;
  ASSERT_TRUE(raw.Open(File()).ok());
  std::string rows;
  // Counted through a separate connection: the seven cases must have made exactly seven rows, and
  // the table must have survived the key that spells DROP TABLE.
  ASSERT_TRUE(raw.QueryText("SELECT count(*) FROM settings", rows).ok());
  EXPECT_EQ(rows, std::to_string(cases.size()));
}

// A file in the store's place, made by `make`, and whether the store must set
// it aside.
struct FileCase {
  const char* name;
  // Gets the path of the database file; its folder already exists when the test calls this.
  std::function<void(const fs::path&)> make;
  bool setAside;
};

std::vector<FileCase> FileCases() {
  return {
      {"garbage bytes", [](const fs::path& f) { WriteFile(f, RandomBytes(4096, 1)); }, true},
      {"garbage with a WAL beside it",
       [](const fs::path& f) {
         // Both files are garbage and must move together, since a WAL left behind would sit beside
         // the fresh database.
         WriteFile(f, RandomBytes(8192, 2));
         WriteFile(f.string() + "-wal", RandomBytes(4096, 3));
       },
       true},
      {"a WAL without its database",
       [](const fs::path& f) { WriteFile(f.string() + "-wal", RandomBytes(4096, 4)); }, true},
      {"one byte", [](const fs::path& f) { WriteFile(f, "x"); }, true},
      {"a text file", [](const fs::path& f) { WriteFile(f, "not a database\n"); }, true},
      {"another program's database",
       [](const fs::path& f) {
         // A valid SQLite file, but without our application id; its row must remain in the renamed
         // copy.
         RunSql(f, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES ('keep me')");
       },
       true},
      {"our id without the settings table",
       [](const fs::path& f) {
         // The id matches here, so it is the missing settings table that must give the file away.
         RunSql(f, "PRAGMA application_id = 1347636301; CREATE TABLE t(x)");
       },
       true},
      {"a store with damaged pages",
       [](const fs::path& f) {
         {
           // The inner scope closes the store before the file is read. Closing the last connection
           // copies the WAL into the main file, so the 40 values of 3000 bytes, 120000 in total,
           // are there to be damaged.
           SqliteSettingsStore store(f);
           for (int i = 0; i < 40; ++i) {
             store.SetString("key" + std::to_string(i), std::string(3000, 'v'));
           }
           ASSERT_TRUE(store.Flush());
         }
         std::string bytes = ReadFile(f);
         ASSERT_GT(bytes.size(), 8192u);
         // The first 4096 bytes stay intact, so the header still looks like our own store and the
         // damage has to be found further in.
         std::fill(bytes.begin() + 4096, bytes.end(), '\xab');
         WriteFile(f, bytes);
       },
       true},
      {"an empty file", [](const fs::path& f) { WriteFile(f, ""); }, false},
  };
}

TEST_F(SqliteSettingsStoreTest, AnUnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
  for (const FileCase& fileCase : FileCases()) {
    SCOPED_TRACE(fileCase.name);
    // A clean folder per case, so that SetAside lists what this case produced and nothing older.
    fs::remove_all(File().parent_path());
    fs::create_directories(File().parent_path());
    fileCase.make(File());
    // False for the case that makes a WAL without its database.
    const bool hadFile = fs::exists(File());
    // Both files are read before the store opens, because opening renames them.
    const std::string original = ReadFile(File());
    const std::string originalWal = ReadFile(File().string() + "-wal");
    engine::LogCapture caseLog;

    auto store = Open();
    EXPECT_TRUE(store->IsBackedByFile());
    // key0 is in the store with damaged pages; finding it would mean that values from a broken
    // file were kept.
    EXPECT_FALSE(store->HasKey("key0"));
    const std::vector<std::string> aside = SetAside();
    if (!fileCase.setAside) {
      EXPECT_TRUE(aside.empty());
      EXPECT_EQ(caseLog.Count(LogLevel::Error), 0);
    } else {
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_THAT(fs::path(aside[0]).filename().string(),
                  ::testing::MatchesRegex("settings\\.db\\.broken-[0-9]{8}T[0-9]{6}Z"));
      // When just a WAL was there, the shared name is found through its "-wal" companion and no
      // file of the bare name may exist.
      EXPECT_EQ(fs::exists(aside[0]), hadFile);
      EXPECT_TRUE(ReadFile(aside[0]) == original) << "set-aside bytes differ";
      // If the case had no WAL, both sides read as empty.
      EXPECT_TRUE(ReadFile(aside[0] + "-wal") == originalWal) << "set-aside WAL differs";
      EXPECT_GE(caseLog.Count(LogLevel::Error, File().string()), 1);
    }

    store->SetString("after", "yeni başlangıç");
    ASSERT_TRUE(store->Flush());
    store = Open();
    EXPECT_EQ(store->GetString("after"), "yeni başlangıç");
    // The second opening must accept the database that the first one created.
    EXPECT_EQ(SetAside().size(), aside.size()) << "the fresh store was set aside too";
  }
}

TEST_F(SqliteSettingsStoreTest, EachBrokenFileIsKeptUnderItsOwnName) {
  // The name carries the time in whole seconds, and both rounds can fall within the same second,
  // so the time alone does not keep the names apart.
  for (unsigned seed : {1u, 2u}) {
    fs::create_directories(File().parent_path());
    WriteFile(File(), RandomBytes(1024, seed));
    // The unnamed store is destroyed at the end of this statement, which closes the file before
    // the next round overwrites it.
    Open();
  }
  const std::vector<std::string> aside = SetAside();
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents = {ReadFile(aside[0]), ReadFile(aside[1])};
  // Sorted on both sides, because the order of the names need not follow the order of the seeds.
  std::sort(contents.begin(), contents.end());
  std::vector<std::string> expected = {RandomBytes(1024, 1), RandomBytes(1024, 2)};
  std::sort(expected.begin(), expected.end());
  EXPECT_TRUE(contents == expected) << "a set-aside file was overwritten";
}

TEST_F(SqliteSettingsStoreTest, AFailedFlushKeepsEveryChangePendingAndTheFileUnchanged) {
  // With no waiting time the blocked flush fails at once instead of after the default 500 ms.
  auto store = Open({.busyTimeout = std::chrono::milliseconds(0)});
  store->SetString("a", "old a");
  store->SetString("b", "old b");
  ASSERT_TRUE(store->Flush());

  // Another connection holds the write lock: the flush cannot start.
  SqliteConnection other;
  ASSERT_TRUE(other.Open(File()).ok());
  // IMMEDIATE takes the write lock now; a plain BEGIN would wait for the first write to take it.
  ASSERT_TRUE(other.Execute("BEGIN IMMEDIATE").ok());
  store->SetString("a", "new a");
  store->SetString("c", "new c");
  EXPECT_FALSE(store->Flush());
  // "a" was changed and "c" is new; "b" was flushed earlier and does not count.
  EXPECT_EQ(store->PendingCount(), 2u);
  EXPECT_GE(log.Count(LogLevel::Error, "stay pending"), 1);
  std::string a;
  ASSERT_TRUE(other.QueryText("SELECT value FROM settings WHERE key = 'a'", a).ok());
  EXPECT_EQ(a, "old a");
  // Ends the transaction to release the write lock, so that the next flush can start.
  ASSERT_TRUE(other.Execute("ROLLBACK").ok());
  other.Close();

  // Nothing has been set since the failure, so "new a" and "new c" can reach the file only if the
  // failed flush kept them pending.
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(store->PendingCount(), 0u);
  store = Open();
  EXPECT_EQ(store->GetString("a"), "new a");
  EXPECT_EQ(store->GetString("b"), "old b");
  EXPECT_EQ(store->GetString("c"), "new c");
}

TEST_F(SqliteSettingsStoreTest, WithoutAFileTheStoreKeepsValuesAndFlushesOnceItCanOpenOne) {
  // A folder where the file should be: SQLite cannot open it, and it is not
  // a broken store, so nothing is moved.
  fs::create_directories(File());
  auto store = Open();
  EXPECT_FALSE(store->IsBackedByFile());
  EXPECT_GE(log.Count(LogLevel::Error, File().string()), 1);
  store->SetString("gameData", "in memory");
  EXPECT_EQ(store->GetString("gameData"), "in memory");
  // This flush tries to open the file again and fails for the same reason as the constructor.
  EXPECT_FALSE(store->Flush());
  EXPECT_EQ(store->PendingCount(), 1u);
  EXPECT_TRUE(fs::is_directory(File()));

  // Meanwhile a store appears at the path, holding an older value of the key.
  fs::remove(File());
  {
    // The inner scope closes this store before the first one opens the file.
    SqliteSettingsStore earlier(File());
    earlier.SetString("gameData", "older, on disk");
    earlier.SetString("topicDatas", "on disk");
    ASSERT_TRUE(earlier.Flush());
  }
  // Flush opens the file first, which adds topicDatas from disk but keeps the newer gameData in
  // memory, and then writes the pending gameData over the older row.
  EXPECT_TRUE(store->Flush());
  EXPECT_TRUE(store->IsBackedByFile());
  EXPECT_EQ(store->GetString("gameData"), "in memory");
  EXPECT_EQ(store->GetString("topicDatas"), "on disk");
  // A fresh store shows that the merged values are in the file and not just in memory.
  store = Open();
  EXPECT_EQ(store->GetString("gameData"), "in memory");
  EXPECT_EQ(store->GetString("topicDatas"), "on disk");
}

// Values for the kill test: the value of key `key` in generation
// `generation` is "<generation>:<key>:<length>:" and then `length` filler
// characters derived from all three, with lengths up to 9000 bytes so that
// values span several pages.
constexpr int kKillTestKeys = 200;

std::string KeyName(int key) {
  return "key" + std::to_string(key);
}

std::string GenerationValue(int generation, int key) {
  // Generation 1, key 0 gives 1 + 7919 % 9000 = 7920, so the value is "1:0:7920:" and 7920 letters
  // starting at 'b'. For key 1 the sum is 112648 and the length 4649. Lengths run from 1 to 9000
  // and change with both numbers, so neighbouring generations differ in size as well as content.
  const int length = 1 + (generation * 7919 + key * 104729) % 9000;
  std::string value =
      std::to_string(generation) + ':' + std::to_string(key) + ':' + std::to_string(length) + ':';
  for (int i = 0; i < length; ++i)
    value += static_cast<char>('a' + (generation + key + i) % 26);
  return value;
}

// The generation a well-formed value of `key` belongs to; -1 for anything else.
int GenerationOf(std::string_view value, int key) {
  int generation = -1;
  const char* end = value.data() + value.size();
  const auto [next, error] = std::from_chars(value.data(), end, generation);
  // An empty value, as an absent key gives, fails to parse and ends here. `next` is compared with
  // `end` before it is read.
  if (error != std::errc() || next == end || *next != ':') return -1;
  // Rebuilding the value and comparing it whole catches a cut tail, mixed filler or another key's
  // value, which the leading number alone would not show.
  return GenerationValue(generation, key) == value ? generation : -1;
}

// The child's work: set every key to the next generation and flush, forever,
// writing each generation to `reportFd` once its flush has returned.
[[noreturn]] void FlushGenerationsUntilKilled(const fs::path& file, int reportFd) {
  // Opened after the fork, so that the connection belongs to the child.
  SqliteSettingsStore store(file);
  // An empty store gives -1, raised to 0, so the first generation written is 1. Later rounds count
  // on from what the previous round left in the file.
  int generation = std::max(GenerationOf(store.GetString(KeyName(0)), 0), 0);
  for (;;) {
    ++generation;
    for (int key = 0; key < kKillTestKeys; ++key) {
      store.SetString(KeyName(key), GenerationValue(generation, key));
    }
    // _exit leaves the forked child without running the test framework's cleanup. The codes 3 and
    // 4 show up in the parent's status message.
    if (!store.Flush()) _exit(3);
    // Sent after Flush has returned true, so a reported generation is known to be committed. A
    // write this small to a pipe is not split.
    if (write(reportFd, &generation, sizeof generation) != sizeof generation) _exit(4);
  }
}

// Reads one reported generation; false after `timeout` or at the end of the pipe.
bool ReadReport(int fd, std::chrono::milliseconds timeout, int& generation) {
  pollfd ready{fd, POLLIN, 0};
  // poll gives 0 on a timeout. A closed pipe counts as ready, and the read below then returns 0
  // bytes, which is also reported as false.
  if (poll(&ready, 1, static_cast<int>(timeout.count())) != 1) return false;
  return read(fd, &generation, sizeof generation) == sizeof generation;
}

TEST_F(SqliteSettingsStoreTest, AProcessKilledWhileFlushingLeavesOneWholeGeneration) {
  fs::create_directories(File().parent_path());
  // The fixed seed repeats the same delays in each run, though the point in the flush where the
  // kill lands still varies.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> killDelayMicros(0, 6000);
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // No store is open in the parent at this point: the one made below lives until the end of its
    // round.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      FlushGenerationsUntilKilled(File(), pipeFds[1]);
    }
    // If the parent kept its write end, the pipe would not report its end when the child dies
    // early, and the wait below would last the full 20 seconds.
    close(pipeFds[1]);
    // Kill only once the child has flushed a generation, so that every round
    // stops it at some point of a later flush.
    int reported = -1;
    const bool started = ReadReport(pipeFds[0], std::chrono::seconds(20), reported);
    std::this_thread::sleep_for(std::chrono::microseconds(killDelayMicros(random)));
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is reaped it can send nothing more, so the loop below empties the pipe and
    // ends with the newest report.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    for (int later; ReadReport(pipeFds[0], std::chrono::milliseconds(0), later);)
      reported = later;
    close(pipeFds[0]);
    // Checked after the child has been killed and reaped, so a failure here leaves no process
    // running.
    ASSERT_TRUE(started) << "the child never finished a flush";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended on its own, status " << status;

    SqliteSettingsStore store(File());
    ASSERT_TRUE(store.IsBackedByFile());
    // Key 0 sets the generation that the other keys are compared with. If 7 was the last report, 8
    // is also right: the child may have died between committing 8 and reporting it.
    const int generation = GenerationOf(store.GetString(KeyName(0)), 0);
    // Every reported flush had committed; the one running may have too.
    EXPECT_TRUE(generation == reported || generation == reported + 1)
        << "stored generation " << generation << ", last reported " << reported;
    // One key from another generation would mean that a transaction was applied in part.
    for (int key = 0; key < kKillTestKeys; ++key) {
      ASSERT_EQ(GenerationOf(store.GetString(KeyName(key)), key), generation)
          << "key " << key << " is torn or from another generation";
    }
  }
  // No kill may leave a file that the next opening takes for broken.
  EXPECT_TRUE(SetAside().empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace platform
