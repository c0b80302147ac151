/*
 * Runs the Mono peer as a child process and exchanges streams and dumps with it through files in a
 * folder per process. SetUpTestSuite has to come first: it lays out the folders and keeps the
 * peer's exit status, which SetUp checks before each test. DumpAll runs the peer on a folder and
 * then collects the text files found there by extension.
 */
#include "MonoPeer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "storage/NrbfReader.h"

namespace storage {

namespace fs = std::filesystem;

void MonoPeer::SetUpTestSuite() {
  // Process ids are reused, so a folder left by a run that never reached TearDownTestSuite may be
  // in the way.
  fs::remove_all(Work());
  fs::create_directories(Theirs());
  fs::create_directories(Ours());
  writeStatus_ = RunPeer("write", Theirs());
}

void MonoPeer::TearDownTestSuite() {
  fs::remove_all(Work());
}

void MonoPeer::SetUp() {
  ASSERT_EQ(writeStatus_, 0) << "the peer could not write its samples";
}

fs::path MonoPeer::Work() {
  return fs::path(PUSULAM_INTEROP_WORK) / ("run-" + std::to_string(getpid()));
}

std::vector<std::uint8_t> MonoPeer::SampleBytes(const std::string& name) {
  return ReadBytes(Theirs() / (name + ".bin"));
}

NrbfValue MonoPeer::Sample(const std::string& name) {
  return NrbfReader::Read(SampleBytes(name));
}

std::map<std::string, std::string> MonoPeer::DumpAll(const fs::path& dir, Dump dump) {
  const bool typed = dump == Dump::Typed;
  EXPECT_EQ(RunPeer(typed ? "dumpalltyped" : "dumpall", dir), 0)
      << "the peer failed to read some of the streams in " << dir;
  std::map<std::string, std::string> dumps;
  for (const auto& entry : fs::directory_iterator(dir)) {
    // The folder also holds the .bin streams, and may hold dumps of the other kind.
    if (entry.path().extension() == (typed ? ".typed" : ".dump")) {
      dumps[entry.path().stem()] = ReadText(entry.path());
    }
  }
  return dumps;
}

std::vector<std::uint8_t> MonoPeer::ReadBytes(const fs::path& path) {
  // A file that cannot be opened gives an empty vector, not an error.
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string MonoPeer::ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void MonoPeer::WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

int MonoPeer::RunPeer(const std::string& verb, const fs::path& argument) {
  std::string command = std::string("'") + PUSULAM_MONO + "' '" + PUSULAM_NRBF_PEER + "' " + verb +
                        " '" + argument.string() + "'";
  int status = std::system(command.c_str());
  // std::system returns a wait status, not the exit code: on Linux exit code 1 arrives as 256. A
  // result of -1 means no child process could be started.
  return status == -1 ? -1 : WEXITSTATUS(status);
}

}  // namespace storage
