// Runs the built `pusulam-devserver` as a child process: the printed port, serving, clean
// stops on SIGINT and SIGTERM, --help, and the one-line errors with status 2 for bad options,
// bad content folders and a port in use.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <httplib.h>

#include "platform/ScratchFolder.h"
#include "server/TestServer.h"

extern char** environ;

namespace devserver {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// The devserver as a child process with its stdout and stderr read through pipes. Reads give
// up after kWatchdogMs, killing the child, so that a server that wrongly keeps running fails the
// test instead of hanging it; the limit is generous and no test depends on timing.
class Child {
 public:
  explicit Child(std::vector<std::string> args) {
    args.insert(args.begin(), PUSULAM_DEVSERVER);
    std::vector<char*> argv;
    for (auto& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    int err[2];
    if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
      throw std::runtime_error("spawn");
    }
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    stdout_ = out[0];
    stderr_ = err[0];
  }
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(stdout_);
    close(stderr_);
  }

  static constexpr int kWatchdogMs = 30000;

  // The first line on stdout, without its newline; empty if stdout ends first.
  std::string FirstLine() {
    std::string line;
    char c = 0;
    while (Read(stdout_, &c, 1) == 1 && c != '\n')
      line += c;
    return line;
  }
  // Exit status after reading all of stderr; -1 when ended by a signal (or the watchdog).
  int Wait() {
    char buffer[4096];
    ssize_t n = 0;
    while ((n = Read(stderr_, buffer, sizeof buffer)) > 0)
      stderr_text_.append(buffer, static_cast<size_t>(n));
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Rest() {
    std::string rest;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = Read(stdout_, buffer, sizeof buffer)) > 0)
      rest.append(buffer, static_cast<size_t>(n));
    return rest;
  }
  void Signal(int signal) { kill(pid_, signal); }
  const std::string& errors() const { return stderr_text_; }

 private:
  ssize_t Read(int fd, char* buffer, size_t size) {
    pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
    if (poll(&ready, 1, kWatchdogMs) <= 0) {
      ADD_FAILURE() << "the devserver neither wrote nor ended within the watchdog's limit";
      kill(pid_, SIGKILL);
      return -1;
    }
    return read(fd, buffer, size);
  }

  pid_t pid_ = -1;
  int stdout_ = -1;
  int stderr_ = -1;
  std::string stderr_text_;
};

int PortOf(const std::string& line) {
  std::smatch match;
  if (!std::regex_match(line, match, std::regex(R"(listening on 127\.0\.0\.1:(\d+))"))) return -1;
  return std::stoi(match[1]);
}

std::string Fixture() {
  return TestServer::FixtureContent().string();
}

TEST(DevServer, PrintsItsPortServesAndStopsCleanlyOnSigintAndSigterm) {
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    Child server({"--port", "0", "--content", Fixture()});
    const std::string line = server.FirstLine();
    const int port = PortOf(line);
    ASSERT_GT(port, 0) << line;
    httplib::Client client("127.0.0.1", port);
    auto exams = client.Get("/api/exams/", {{"Host", "kpss.localhost"}});
    ASSERT_TRUE(exams);
    EXPECT_EQ(exams->status, 200);
    EXPECT_THAT(exams->body, HasSubstr("KPSS Genel Yetenek"));
    server.Signal(signal);
    EXPECT_EQ(server.Wait(), 0);
    EXPECT_EQ(server.errors(), "");
  }
}

TEST(DevServer, HelpPrintsTheUsageAndExitsZero) {
  Child server({"--help"});
  EXPECT_EQ(server.FirstLine(), "usage: pusulam-devserver [options]");
  EXPECT_THAT(server.Rest(), HasSubstr("--content DIR"));
  EXPECT_EQ(server.Wait(), 0);
}

TEST(DevServer, BadOptionsAndContentFoldersEndWithOneLineAndStatusTwo) {
  platform::ScratchFolder folder;
  const fs::path empty = folder.path() / "empty";
  fs::create_directories(empty);
  const fs::path file = folder.path() / "file.txt";
  std::ofstream(file) << "text";
  const fs::path broken = folder.path() / "broken";
  fs::create_directories(broken / "yks");
  std::ofstream(broken / "yks" / "exams.json") << "{";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--port"}, "--port needs"},
      {{"--port", "http"}, "--port needs"},
      {{"--port", "65536"}, "--port needs"},
      {{"--port", "-1"}, "--port needs"},
      {{"--content"}, "--content needs"},
      {{"--port", "0", "--content", (folder.path() / "nowhere").string()}, "does not exist"},
      {{"--port", "0", "--content", file.string()}, "is not a folder"},
      {{"--port", "0", "--content", empty.string()}, "holds no theme folder"},
      {{"--port", "0", "--content", broken.string()}, "exams.json: not valid JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    Child server(c.args);
    EXPECT_EQ(server.Wait(), 2);
    EXPECT_THAT(server.errors(), MatchesRegex("pusulam-devserver: [^\n]*\n"));
    EXPECT_THAT(server.errors(), HasSubstr(c.message));
    EXPECT_EQ(server.Rest(), "");
  }
}

TEST(DevServer, APortInUseEndsWithStatusTwo) {
  // A listener of our own holds a port, open to sharing as another httplib server would be;
  // the devserver must still refuse to share it.
  const int holder = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(holder, 0);
  int yes = 1;
  setsockopt(holder, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  setsockopt(holder, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(holder, 1), 0);
  socklen_t length = sizeof address;
  getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length);
  const std::string port = std::to_string(ntohs(address.sin_port));

  Child server({"--port", port, "--content", Fixture()});
  EXPECT_EQ(server.Wait(), 2);
  EXPECT_EQ(server.errors(),
            "pusulam-devserver: cannot listen on 127.0.0.1:" + port + ": Address already in use\n");
  close(holder);
}

// The source tree's own content (written beside this program) must load and serve each
// theme; until it exists there is nothing to check.
TEST(DevServer, TheSourceTreesContentLoadsByDefault) {
  const fs::path content = fs::path(PUSULAM_SERVER_TESTDATA).parent_path() / "content";
  if (!fs::is_directory(content)) GTEST_SKIP() << content << " is not there yet";
  Child server({"--port", "0"});
  const std::string line = server.FirstLine();
  const int port = PortOf(line);
  ASSERT_GT(port, 0) << line << server.errors();
  httplib::Client client("127.0.0.1", port);
  for (const std::string theme : {"yks", "kpss", "yds"}) {
    if (!fs::is_directory(content / theme)) continue;
    SCOPED_TRACE(theme);
    auto topics = client.Get("/api/topics/?offset=0", {{"Host", theme + ".localhost"}});
    ASSERT_TRUE(topics);
    EXPECT_EQ(topics->status, 200);
  }
  server.Signal(SIGTERM);
  EXPECT_EQ(server.Wait(), 0);
}

}  // namespace
}  // namespace devserver
