// Runs the built `pusulam` binary as a child process: exit codes, the frame
// limit, usage errors and quitting on SIGINT and SIGTERM; and reads command
// lines with AppOptions directly.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "app/ChildProcess.h"
#include "platform/ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {
namespace {

using ::testing::HasSubstr;

// The app's binary with its stderr read.
class Child : public ChildProcess {
 public:
  // Stderr is the stream to read, because App and the usage errors write there.
  explicit Child(std::vector<std::string> args)
      : ChildProcess(PUSULAM_BINARY, std::move(args), Read::Stderr) {}
};

TEST(App, HeadlessRunStopsAfterTheGivenFramesWithStatusZero) {
  platform::ScratchFolder folder;
  const std::string dataDir = folder.path().string();
  Child app({"--headless", "--frames", "120", "--data-dir", dataDir});
  // Wait reads the stream to its end, so it has to come before the checks on output().
  EXPECT_EQ(app.Wait(), 0);
  EXPECT_THAT(app.output(), HasSubstr("quit after 120 frames"));
  // The files lie directly in the given folder, with no package folder in between.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dataDir) / "settings.db"));
  // The diagnostic lines are kept in the data folder too.
  std::ifstream log(std::filesystem::path(dataDir) / "pusulam.log");
  const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_THAT(logged, HasSubstr("[info] pusulam running headless"));
  EXPECT_THAT(logged, HasSubstr("[info] pusulam quit after 120 frames"));
}

// Each case fails for its own reason: an unknown option, a missing value, a value that is no
// number or is negative, an unknown theme, and for --script a missing file and a folder.
TEST(App, BadCommandLinesPrintUsageAndExitTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},        {"--frames"},   {"--frames", "ten"}, {"--frames", "-1"},
      {"--theme", "lgs"}, {"--data-dir"}, {"--script"},        {"--script", "/no/such/demo.txt"},
      {"--script", "/"}};
  for (const auto& args : cases) {
    SCOPED_TRACE(args.back());
    Child app(args);
    EXPECT_EQ(app.Wait(), 2);
    EXPECT_THAT(app.output(), HasSubstr("usage: pusulam"));
  }
}

// Scripts drive the real app headless: taps through its event system, screens
// and texts read from its scene, pictures from its off-screen surface.
TEST(App, ScriptRunsToTheEndWithStatusZeroOrStopsAtAFailedExpectationWithOne) {
  // `message` is a part of stderr that must appear, not the whole output.
  struct Case {
    const char* name;
    std::string script;
    int status;
    std::string message;
  };
  // The first script waits out the splash screen, then finds the guest button by its whole label,
  // while expect-text is given just the end of LoginCanvas::kGuestWarning. In the second, the
  // screenshot after the failed expectation shows by its absence that the script stopped there.
  // The last is refused by the parser, hence status 2 instead of 1.
  const std::vector<Case> cases = {
      {"first run to the sign-in screen",
       "expect-screen SplashScreenCanvas\nwait 1.5\nexpect-screen LoginCanvas\n"
       "tap Misafir olarak devam et\nwait 0.2\nexpect-text devam etmek istiyor musunuz?\n"
       "screenshot shots/choice.png\n",
       0, "quit after"},
      {"a text that is not there", "wait 1.5\nexpect-text Ana Sayfa\nscreenshot shots/never.png\n",
       1, "line 2: expected text \"Ana Sayfa\"; on screen: "},
      {"a tap on nothing", "wait 1.5\ntap Kaydet\n", 1, "tap \"Kaydet\" not found"},
      {"a malformed line", "wait soon\n", 2, "line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ScratchFolder folder;
    const auto script = folder.path() / "demo.txt";
    // The temporary stream closes at the end of the statement, so the script is fully written
    // before the child starts.
    std::ofstream(script) << c.script;
    const std::string shots = (folder.path() / "shots").string();
    // The child inherits the working folder, so the relative paths under shots/ land in the
    // scratch folder. Nobody makes shots/ beforehand; the app creates it.
    std::filesystem::current_path(folder.path());
    Child app({"--headless", "--data-dir", (folder.path() / "data").string(), "--script",
               script.string()});
    EXPECT_EQ(app.Wait(), c.status);
    EXPECT_THAT(app.output(), HasSubstr(c.message));
    // Holds for all the cases because the one that ends with status 0 is also the one that takes
    // this picture.
    EXPECT_EQ(std::filesystem::exists(folder.path() / "shots/choice.png"), c.status == 0);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "shots/never.png"));
    // Leaves the scratch folder before `folder` ends its life, so the test process does not stay
    // inside it.
    std::filesystem::current_path("/");
  }
}

TEST(AppOptions, ScriptTakesAnExistingFileAndRefusesAnythingElse) {
  platform::ScratchFolder folder;
  const std::string script = (folder.path() / "demo.txt").string();
  std::ofstream(script) << "tap Misafir olarak devam et\n";
  // Puts a program name in front because Parse starts at index 1. The vector is a copy, and the
  // options own their strings, so the result outlives the arguments.
  auto parse = [](std::vector<const char*> args) {
    args.insert(args.begin(), "pusulam");
    return AppOptions::Parse(static_cast<int>(args.size()), args.data());
  };

  auto parsed = parse({"--headless", "--script", script.c_str()});
  ASSERT_TRUE(std::holds_alternative<AppOptions>(parsed));
  EXPECT_EQ(std::get<AppOptions>(parsed).script, script);
  // Without the option the field is empty, which App takes as a run without a script.
  EXPECT_EQ(std::get<AppOptions>(parse({})).script, std::nullopt);

  const std::string missing = (folder.path() / "missing.txt").string();
  const std::string dir = folder.path().string();
  // The empty name is caught before the file system is asked, the other two by the regular-file
  // check; both messages name the option.
  for (const char* bad : {missing.c_str(), dir.c_str(), ""}) {
    SCOPED_TRACE(bad);
    // A fresh Parse for each value, so one refusal cannot hide another.
    auto refused = parse({"--script", bad});
    ASSERT_TRUE(std::holds_alternative<AppOptions::Error>(refused));
    EXPECT_THAT(std::get<AppOptions::Error>(refused).message, HasSubstr("--script"));
  }
}

TEST(AppOptions, PingAddressIsIPv4AndTheCollectorAnHttpAddress) {
  auto parse = [](std::vector<const char*> args) {
    args.insert(args.begin(), "pusulam");
    return AppOptions::Parse(static_cast<int>(args.size()), args.data());
  };
  auto parsed = parse(
      {"--ping-address", "10.0.0.2", "--analytics-collector", "http://localhost:8642/__collect"});
  ASSERT_TRUE(std::holds_alternative<AppOptions>(parsed));
  EXPECT_EQ(std::get<AppOptions>(parsed).pingAddress, "10.0.0.2");
  EXPECT_EQ(std::get<AppOptions>(parsed).analyticsCollector, "http://localhost:8642/__collect");

  // The first item is the option itself, which the loop expects in the message. The values cover a
  // missing one, a host name, an IPv6 address, an address with three parts, a URL without its
  // scheme and a scheme without a host.
  const std::vector<std::vector<const char*>> refused = {
      {"--ping-address"},
      {"--ping-address", "localhost"},
      {"--ping-address", "::1"},
      {"--ping-address", "10.0.0"},
      {"--analytics-collector"},
      {"--analytics-collector", "localhost:8642/__collect"},
      {"--analytics-collector", "http://"}};
  for (const auto& args : refused) {
    SCOPED_TRACE(args.back());
    auto result = parse(args);
    // Has to be an assertion that stops the test: std::get on the other alternative would throw.
    ASSERT_TRUE(std::holds_alternative<AppOptions::Error>(result));
    EXPECT_THAT(std::get<AppOptions::Error>(result).message, HasSubstr(args[0]));
  }
}

// There is no frame limit here, so the signal is what ends the run.
TEST(App, SigintAndSigtermRunTheQuitPathAndExitZero) {
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    platform::ScratchFolder folder;
    Child app({"--headless", "--data-dir", folder.path().string()});
    // App::Run installs its handlers before it logs this line. Signalling earlier could hit the
    // default action and kill the child.
    ASSERT_TRUE(app.WaitFor("pusulam running"));
    app.Signal(signal);
    // Tells the quit path from a plain kill: Wait gives -1 for a child ended by a signal.
    EXPECT_EQ(app.Wait(), 0);
    EXPECT_THAT(app.output(), HasSubstr("quit after"));
  }
}

}  // namespace
}  // namespace app
