/*
 * Keeps the main thread's id in an atomic, so any thread may compare itself with it.
 */
#include "engine/MainThread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

std::atomic<std::thread::id>& MainId() {
  // Until Adopt runs, the first thread to get here counts as main.
  static std::atomic<std::thread::id> id{std::this_thread::get_id()};
  return id;
}

}  // namespace

void MainThread::Adopt() {
  MainId() = std::this_thread::get_id();
}

bool MainThread::IsCurrent() {
  return MainId().load() == std::this_thread::get_id();
}

void MainThread::Check(const char* what) {
  if (IsCurrent()) return;
  std::fprintf(stderr, "fatal: %s called off the main thread\n", what);
  std::abort();
}

}  // namespace engine
