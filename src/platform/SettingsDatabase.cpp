#include "platform/SettingsDatabase.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/Log.h"

namespace platform {
namespace {

// "PSLM": marks the file as a pusulam settings store.
constexpr uint32_t kApplicationId = 0x50534C4D;
const std::string kApplicationIdText = std::to_string(kApplicationId);

// 64 KB pages, SQLite's largest: 10 MB of 10 KB values fill 170 pages instead
// of 3,000 of 4 KB, and a flush of them takes well under half the time; a
// small flush still writes only a page or two. The page size is fixed when the
// first table is made, before the file turns to WAL.
const std::string kCreateSchema =
    "PRAGMA page_size = 65536;"
    "BEGIN;"
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL);"
    "PRAGMA application_id = " +
    kApplicationIdText +
    ";"
    "PRAGMA user_version = 1;"
    "COMMIT;";
// An upsert rewrites the row where it is; INSERT OR REPLACE would delete the
// row and its index entry and insert both again.
const std::string kUpsert =
    "INSERT INTO settings(key, value) VALUES (?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
const std::string kSelectAll = "SELECT key, value FROM settings";

// The commit that takes the WAL past 64 pages (4 MB) copies it into the
// database (SQLite's automatic checkpoint, with its syncs), and the next
// transaction starts the WAL over, truncated to the same 4 MB limit. So the
// WAL never holds much more than the latest large flush.
const std::string kWalLimits =
    "PRAGMA wal_autocheckpoint = 64;"
    "PRAGMA journal_size_limit = 4194304;";

// The companions SQLite keeps beside a database file. SQLite replays a WAL or
// a hot journal it finds there into the database, or deletes it.
constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};
constexpr std::array<const char*, 2> kJournals = {"-wal", "-journal"};

// The start of every SQLite database file; the application id is a 32-bit
// big-endian number at offset 68 of the same 100-byte header.
constexpr char kMagic[] = "SQLite format 3";  // with its terminating NUL: 16 bytes
constexpr size_t kHeaderSize = 100;
constexpr size_t kApplicationIdOffset = 68;

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

bool Exists(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

bool IsNonEmptyFile(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  return !error && size > 0;
}

std::string UtcTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// "<file>.broken-<time>", or with "-2", "-3"... when that name or one of its
// companions' names is taken.
std::filesystem::path FreeBrokenName(const std::filesystem::path& file) {
  const std::filesystem::path base = WithSuffix(file, ".broken-" + UtcTimestamp());
  auto taken = [](const std::filesystem::path& name) {
    if (Exists(name)) return true;
    for (const char* suffix : kCompanions) {
      if (Exists(WithSuffix(name, suffix))) return true;
    }
    return false;
  };
  std::filesystem::path candidate = base;
  for (int n = 2; taken(candidate); ++n)
    candidate = WithSuffix(base, "-" + std::to_string(n));
  return candidate;
}

}  // namespace

SettingsDatabase::SettingsDatabase(std::filesystem::path file, Options options)
    : file_(std::move(file)), options_(options) {}

bool SettingsDatabase::Open(StoredValues& values) {
  values.clear();
  std::error_code error;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
  if (error) {
    LogFault("cannot create its folder: " + error.message());
    return false;
  }
  SqliteStatus status = TryOpen(values);
  if (status.ok()) return true;
  Close();
  values.clear();
  if (!status.IsBrokenFile()) {
    LogFault(status.message());
    return false;
  }
  LogFault(status.message() + "; not a usable settings store, setting it aside");
  if (!MoveAside()) return false;
  status = TryOpen(values);
  if (status.ok()) return true;
  Close();
  values.clear();
  LogFault("cannot start a fresh store: " + status.message());
  return false;
}

SqliteStatus SettingsDatabase::TryOpen(StoredValues& values) {
  SqliteStatus status = CheckHeader();
  if (status.ok()) status = connection_.Open(file_);
  if (status.ok()) status = CheckOrCreateSchema();
  if (status.ok()) status = Configure();
  if (status.ok()) status = CheckIntegrity();
  if (status.ok()) status = ReadAll(values);
  if (status.ok()) status = connection_.Prepare(kUpsert, insert_);
  return status;
}

SqliteStatus SettingsDatabase::CheckHeader() const {
  // Decided before SQLite opens the file, because opening changes files:
  // SQLite writes a new database into any file too short to have a header,
  // and replays or deletes the WAL or journal beside a file. So only an
  // absent or empty file with no journal, or a file with our application id,
  // is handed to SQLite; everything else is set aside untouched.
  std::array<char, kHeaderSize> header{};
  std::ifstream in(file_, std::ios::binary);
  in.read(header.data(), header.size());
  const auto size = static_cast<size_t>(in.gcount());
  if (size == 0) {
    for (const char* suffix : kJournals) {
      if (IsNonEmptyFile(WithSuffix(file_, suffix))) {
        return SqliteStatus::BrokenFile("checking the file",
                                        std::string("a ") + (suffix + 1) + " without its database");
      }
    }
    return {};
  }
  if (size < kHeaderSize || std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) {
    return SqliteStatus::BrokenFile("checking the file", "not an SQLite database");
  }
  uint32_t applicationId = 0;
  for (size_t i = 0; i < 4; ++i) {
    applicationId =
        applicationId << 8 | static_cast<unsigned char>(header[kApplicationIdOffset + i]);
  }
  if (applicationId != kApplicationId) {
    return SqliteStatus::BrokenFile(
        "checking the file",
        "another program's database (application id " + std::to_string(applicationId) + ")");
  }
  return {};
}

SqliteStatus SettingsDatabase::CheckOrCreateSchema() {
  connection_.SetBusyTimeout(options_.busyTimeout);
  std::string applicationId;
  std::string schemaObjects;
  SqliteStatus status = connection_.QueryText("PRAGMA application_id", applicationId);
  if (status.ok()) {
    status = connection_.QueryText("SELECT count(*) FROM sqlite_master", schemaObjects);
  }
  if (!status.ok()) return status;
  if (applicationId == "0" && schemaObjects == "0") {
    // A new file: make it a store.
    status = connection_.Execute(kCreateSchema);
    if (!status.ok() && connection_.InTransaction()) connection_.Execute("ROLLBACK");
    return status;
  }
  if (applicationId != kApplicationIdText) {
    // Replaced between the header check and now.
    return SqliteStatus::BrokenFile("reading the schema", "application id " + applicationId);
  }
  std::string columns;
  status = connection_.QueryText(
      "SELECT count(*) FROM pragma_table_info('settings') WHERE name IN ('key', 'value')", columns);
  if (status.ok() && columns != "2") {
    return SqliteStatus::BrokenFile("reading the schema", "no settings(key, value) table");
  }
  return status;
}

SqliteStatus SettingsDatabase::Configure() {
  std::string mode;
  SqliteStatus status = connection_.QueryText("PRAGMA journal_mode = WAL", mode);
  if (!status.ok()) return status;
  if (mode != "wal") {
    // Some file systems cannot hold WAL's shared memory; SQLite keeps its
    // rollback journal there, which is just as atomic, only slower.
    engine::Log::Warning("settings store " + file_.string() + ": no WAL, journal mode " + mode);
  }
  status = connection_.Execute(options_.sync == Sync::Full ? "PRAGMA synchronous = FULL"
                                                           : "PRAGMA synchronous = NORMAL");
  if (status.ok()) status = connection_.Execute(kWalLimits);
  return status;
}

SqliteStatus SettingsDatabase::CheckIntegrity() {
  // Reading every row finds damage only in the pages it visits; quick_check
  // also walks the free list and the key index, so a damaged file is set
  // aside now rather than failing every later flush.
  std::string result;
  SqliteStatus status = connection_.QueryText("PRAGMA quick_check", result);
  if (status.ok() && result != "ok") {
    return SqliteStatus::BrokenFile("checking integrity", "damaged: " + result);
  }
  return status;
}

SqliteStatus SettingsDatabase::ReadAll(StoredValues& values) {
  SqliteStatement select;
  SqliteStatus status = connection_.Prepare(kSelectAll, select);
  while (status.ok()) {
    status = select.Step();
    if (!select.HasRow()) break;
    values.emplace_back(select.ColumnText(0), select.ColumnBlob(1));
  }
  return status;
}

bool SettingsDatabase::Write(std::span<const Value> values) {
  SqliteStatus status = WriteInTransaction(values);
  if (status.ok()) return true;
  if (connection_.InTransaction()) {
    // Most failures have rolled back already; the rest are rolled back here
    // so that the next Write starts clean.
    const SqliteStatus rollback = connection_.Execute("ROLLBACK");
    if (!rollback.ok()) LogFault(rollback.message());
  }
  LogFault(status.message() + "; " + std::to_string(values.size()) + " values stay pending");
  return false;
}

SqliteStatus SettingsDatabase::WriteInTransaction(std::span<const Value> values) {
  // IMMEDIATE takes the write lock up front, so a busy file fails here,
  // before any work, instead of at COMMIT.
  SqliteStatus status = connection_.Execute("BEGIN IMMEDIATE");
  for (auto value = values.begin(); status.ok() && value != values.end(); ++value) {
    status = insert_.BindText(1, value->key);
    if (status.ok()) status = insert_.BindBlob(2, value->value);
    if (status.ok()) status = insert_.Step();
    insert_.Reset();
  }
  if (status.ok()) status = connection_.Execute("COMMIT");
  return status;
}

bool SettingsDatabase::MoveAside() {
  const std::filesystem::path target = FreeBrokenName(file_);
  // Companions first: if one cannot move, the file stays where it is and no
  // fresh store is started beside a journal that belongs to the old one.
  for (const char* suffix : kCompanions) {
    const std::filesystem::path companion = WithSuffix(file_, suffix);
    if (Exists(companion) && !Rename(companion, WithSuffix(target, suffix))) return false;
  }
  if (Exists(file_) && !Rename(file_, target)) return false;
  engine::Log::Warning("settings store " + file_.string() + ": moved to " + target.string());
  return true;
}

bool SettingsDatabase::Rename(const std::filesystem::path& from,
                              const std::filesystem::path& to) const {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  if (error) LogFault("cannot move " + from.string() + " aside: " + error.message());
  return !error;
}

void SettingsDatabase::Close() {
  insert_ = SqliteStatement();
  connection_.Close();
}

void SettingsDatabase::LogFault(std::string_view what) const {
  engine::Log::Error("settings store " + file_.string() + ": " + std::string(what));
}

}  // namespace platform
