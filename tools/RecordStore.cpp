/*
 * Reads a settings store through a private copy, so the original is only copied from. The
 * constructor copies the file into a scratch folder, lists the keys and sizes through
 * SettingsDatabase, then opens the same copy as the store Get reads. Errors the settings code logs
 * meanwhile are captured and thrown as RecordsError.
 */
#include "RecordStore.h"

#include <stdlib.h>

#include <algorithm>
#include <system_error>

#include "RecordsError.h"
#include "engine/LogCapture.h"
#include "platform/SettingsDatabase.h"
#include "platform/SettingsLocation.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

const char* const kLogSuffix = "-wal";

fs::path WithSuffix(fs::path file, const char* suffix) {
  file += suffix;
  return file;
}

// The first error the settings store logged while `capture` listened, if any.
void FailOnLoggedError(const engine::LogCapture& capture, const fs::path& file) {
  for (const engine::LogCapture::Line& line : capture.lines()) {
    if (line.level == engine::LogLevel::Error) {
      throw RecordsError(file.string() + " is not a usable settings store (" + line.text + ")");
    }
  }
}

}  // namespace

RecordStore::Scratch::Scratch() {
  std::error_code error;
  std::string pattern = (fs::temp_directory_path(error) / "pusulam-records-XXXXXX").string();
  // mkdtemp rewrites the X's in place, so path is taken from pattern afterwards.
  if (error || mkdtemp(pattern.data()) == nullptr) {
    throw RecordsError("cannot make a scratch folder for a copy of the store");
  }
  path = pattern;
}

RecordStore::Scratch::~Scratch() {
  std::error_code error;
  // The error_code overload keeps a failed removal from throwing out of a destructor.
  fs::remove_all(path, error);
}

RecordStore::RecordStore(const fs::path& dataDir)
    : file_(platform::SettingsLocation::DatabaseFile(dataDir)) {
  std::error_code error;
  if (!fs::is_regular_file(file_, error)) {
    throw RecordsError("no settings store at " + file_.string());
  }
  const fs::path copy = platform::SettingsLocation::DatabaseFile(scratch_.path);
  Copy(file_, copy);
  // SQLite may hold committed changes in this log alone; it must sit beside the copy under the
  // matching name to be read.
  if (fs::exists(WithSuffix(file_, kLogSuffix), error)) {
    Copy(WithSuffix(file_, kLogSuffix), WithSuffix(copy, kLogSuffix));
  }
  engine::LogCapture capture;
  platform::SettingsDatabase::StoredValues values;
  {
    // The inner scope closes this database before the store opens the same file.
    platform::SettingsDatabase database(copy, platform::SettingsDatabase::Options());
    if (!database.Open(values)) {
      FailOnLoggedError(capture, file_);
      throw RecordsError("cannot open a copy of " + file_.string());
    }
  }
  // An error logged though Open returned true is refused too.
  FailOnLoggedError(capture, file_);
  for (const auto& [key, value] : values)
    keys_.push_back(Key{key, value.size()});
  std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.name < b.name; });
  store_ = std::make_unique<platform::SqliteSettingsStore>(copy);
  FailOnLoggedError(capture, file_);
}

RecordStore::~RecordStore() = default;

std::string RecordStore::Get(const std::string& key) const {
  // Makes a missing key an error instead of whatever GetString would return.
  if (!store_->HasKey(key)) throw RecordsError("the store has no key \"" + key + "\"");
  return store_->GetString(key);
}

void RecordStore::Copy(const fs::path& from, const fs::path& to) const {
  std::error_code error;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
  if (error) throw RecordsError("cannot copy " + from.string() + ": " + error.message());
}

}  // namespace tools
