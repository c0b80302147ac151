#pragma once
// MonoPeer: the fixture of the storage interop tests, which set our record encoding against
// .NET's own BinaryFormatter: NrbfPeer.cs, built by CMake as NrbfPeer.exe and run by
// Mono. Test code only; one test at a time.
//
// Before a suite's first test the peer writes its sample graphs to Theirs(): <name>.bin, and
// <name>.dump, Mono's dump of what it reads back from those bytes. A test writes streams of its
// own to another folder under Work() and has the peer dump them (DumpAll) to compare the dumps.
// Work() is per process, because CTest may run tests of one suite side by side.
//
// Failure: SetUp fails the test when the peer could not write its samples; DumpAll fails the
// test (and keeps the peer's error text as the dump) when Mono cannot read one of the streams.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "storage/NrbfValue.h"

namespace storage {

class MonoPeer : public ::testing::Test {
 protected:
  // How the peer renders a graph: its canonical dump, or the typed dump (NrbfPeer.cs), which
  // shows the values our typed records hold.
  enum class Dump { Canonical, Typed };

  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  static std::filesystem::path Work();
  static std::filesystem::path Theirs() { return Work() / "mono"; }
  static std::filesystem::path Ours() { return Work() / "ours"; }

  static std::vector<std::uint8_t> SampleBytes(const std::string& name);
  static NrbfValue Sample(const std::string& name);
  // Mono's dumps of every <name>.bin in `dir`, keyed by name.
  static std::map<std::string, std::string> DumpAll(const std::filesystem::path& dir,
                                                    Dump dump = Dump::Canonical);

  static std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
  static std::string ReadText(const std::filesystem::path& path);
  static void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

 private:
  // Runs the peer; returns its exit status.
  static int RunPeer(const std::string& verb, const std::filesystem::path& argument);

  static inline int writeStatus_ = -1;
};

}  // namespace storage
