// The desktop device id: made once, the same on every later run, and replaced
// when its file holds something else.

#include "platform/StoredDeviceIdentity.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "platform/ScratchFolder.h"

namespace platform {
namespace {

TEST(StoredDeviceIdentity, TheFirstRunMakesAnIdThatLaterRunsReport) {
  ScratchFolder folder;
  const std::string first = StoredDeviceIdentity(folder.path()).UniqueIdentifier();
  EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{32}"))) << first;
  EXPECT_EQ(StoredDeviceIdentity(folder.path()).UniqueIdentifier(), first);

  ScratchFolder other;  // another install
  EXPECT_NE(StoredDeviceIdentity(other.path()).UniqueIdentifier(), first);
}

TEST(StoredDeviceIdentity, AFileWithAnythingElseIsReplaced) {
  for (const char* content :
       {"", "not an id", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcde"}) {
    SCOPED_TRACE(content);
    ScratchFolder folder;
    std::ofstream(folder.path() / StoredDeviceIdentity::kFileName) << content;
    const std::string id = StoredDeviceIdentity(folder.path()).UniqueIdentifier();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    EXPECT_EQ(StoredDeviceIdentity(folder.path()).UniqueIdentifier(), id);
  }
}

}  // namespace
}  // namespace platform
