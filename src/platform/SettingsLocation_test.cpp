/*
 * Checks where the settings folder ends up, with the environment under the test's control.
 * ScopedVariable points XDG_DATA_HOME and HOME into a scratch folder, DataFolder is called, and
 * the variables go back to their former state at the end of the scope.
 */
#include "platform/SettingsLocation.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/ScratchFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for its lifetime, then restores it.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    // Copied into a string, because the pointer from getenv may not survive the setenv below.
    if (const char* old = getenv(name)) previous_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  // A second copy would restore the variable twice.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;
  ~ScopedVariable() {
    if (previous_) {
      setenv(name_, previous_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Not copied: the name must outlive this object, as the string literals used here do.
  const char* name_;
  std::optional<std::string> previous_;
};

TEST(SettingsLocationTest, TheDefaultFolderIsPerPackageUnderTheUsersDataFolderAndIsMade) {
  ScratchFolder scratch;
  const fs::path xdg = scratch.path() / "xdg";
  const fs::path home = scratch.path() / "home";
  struct Case {
    const char* name;
    std::optional<std::string> xdgDataHome;
    fs::path expected;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME set", xdg.string(), xdg / "pusulam" / "com.pusulam.kpss"},
      {"XDG_DATA_HOME unset", std::nullopt,
       home / ".local" / "share" / "pusulam" / "com.pusulam.kpss"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedVariable xdgVariable("XDG_DATA_HOME", c.xdgDataHome);
    ScopedVariable homeVariable("HOME", home.string());
    const auto folder = SettingsLocation::DataFolder("com.pusulam.kpss", {});
    ASSERT_TRUE(folder.has_value());
    ASSERT_TRUE(fs::is_directory(c.expected));
    // SDL's path ends in a separator, so the two are compared as folders on disk, not as text.
    EXPECT_TRUE(fs::equivalent(*folder, c.expected)) << *folder;
  }
}

TEST(SettingsLocationTest, AGivenDataFolderIsUsedAsItIs) {
  ScopedVariable xdgVariable("XDG_DATA_HOME", "/nonexistent");
  EXPECT_EQ(SettingsLocation::DataFolder("com.pusulam.yds", "/srv/pusulam data"),
            fs::path("/srv/pusulam data"));
}

}  // namespace
}  // namespace platform
