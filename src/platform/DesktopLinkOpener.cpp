/*
 * Starts the handler program with the link as its sole argument and reports whether the start
 * worked, not how the program ended.
 */
#include "platform/DesktopLinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>
#include <vector>

#include "engine/Log.h"

extern char** environ;

namespace platform {

bool DesktopLinkOpener::Open(const std::string& url) {
  std::string program = program_;
  std::string argument = url;
  std::vector<char*> argv = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    engine::Log::Error("cannot open link with " + program_ + ": " + std::strerror(error));
    return false;
  }
  // An ended child stays a zombie until it is waited for; the thread holds just the pid, so it may
  // outlive this object.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace platform
