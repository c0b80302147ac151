// pusulam-devserver: the local stand-in for each theme's content server and picture host.
// Reads the command line and the content folder, serves on 127.0.0.1 until SIGINT or SIGTERM,
// then stops cleanly with status 0. Bad options, a bad content folder or a port that cannot
// be bound end it at once with one line on stderr and status 2.

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <variant>

#include "server/ContentServer.h"
#include "server/ContentStore.h"
#include "server/DevServerOptions.h"

namespace {

constexpr int kUsageStatus = 2;

int Fail(const char* message) {
  std::fprintf(stderr, "pusulam-devserver: %s\n", message);
  return kUsageStatus;
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = devserver::DevServerOptions::Parse(argc, argv);
  if (auto* error = std::get_if<devserver::DevServerOptions::Error>(&parsed)) {
    return Fail(error->message.c_str());
  }
  const auto& options = std::get<devserver::DevServerOptions>(parsed);
  if (options.help) {
    std::fputs(devserver::DevServerOptions::Usage(), stdout);
    return 0;
  }

  // The signals are taken by sigwait below; blocked before any thread starts, so that every
  // thread inherits the mask and none is interrupted by them. A script's background job starts
  // with SIGINT ignored; whether an ignored signal still reaches sigwait is left open by POSIX
  // (Linux delivers it), so the defaults come back first.
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGUSR1);  // sent to itself when serving fails
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    auto store = devserver::ContentStore::Load(options.content.empty() ? PUSULAM_SERVER_CONTENT
                                                                       : options.content);
    devserver::ContentServer server(
        std::move(store), {.delay = nullptr, .onServingFailed = [] { kill(getpid(), SIGUSR1); }});
    const int port = server.Start(options.port);
    std::printf("listening on %s:%d\n", devserver::ContentServer::kAddress, port);
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
    if (signal == SIGUSR1) {
      std::fprintf(stderr, "pusulam-devserver: serving stopped unexpectedly\n");
      return 1;
    }
    return 0;
  } catch (const devserver::ContentStore::LoadError& error) {
    return Fail(error.what());
  } catch (const devserver::ContentServer::StartError& error) {
    return Fail(error.what());
  }
}
