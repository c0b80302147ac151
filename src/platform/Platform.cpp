/*
 * Keeps one process-wide set of adapter pointers; each typed getter passes its pointer to a shared
 * null check before handing out a reference.
 */
#include "platform/Platform.h"

#include <string>

namespace platform {
namespace {

Adapters current;

}  // namespace

void Platform::Install(const Adapters& adapters) {
  // Replaces the whole set: a pointer left null here is not filled from an earlier Install.
  current = adapters;
}

void Platform::Uninstall() {
  current = {};
}

template <class T>
T& Platform::Require(T* adapter, const char* name) {
  // With no pinger installed, ping() throws "no ping adapter installed".
  if (adapter == nullptr) throw std::logic_error(std::string("no ") + name + " adapter installed");
  return *adapter;
}

SettingsStore& Platform::settings() {
  return Require(current.settings, "settings store");
}
LinkOpener& Platform::links() {
  return Require(current.links, "link opener");
}
Permissions& Platform::permissions() {
  return Require(current.permissions, "permissions");
}
ScreenInfo& Platform::screen() {
  return Require(current.screen, "screen");
}
HttpWorkers& Platform::http() {
  return Require(current.http, "HTTP client");
}
WebRequests& Platform::web() {
  return Require(current.web, "web request");
}
AnalyticsSink& Platform::analytics() {
  return Require(current.analytics, "analytics");
}
DeviceIdentity& Platform::device() {
  return Require(current.device, "device identity");
}
Pinger& Platform::ping() {
  return Require(current.ping, "ping");
}
Toaster& Platform::toaster() {
  return Require(current.toaster, "toaster");
}

// Refers to the live set, so a later Install or Uninstall changes what a kept reference shows.
const Adapters& Platform::installed() {
  return current;
}

}  // namespace platform
