#include "platform/Platform.h"

#include <string>

namespace platform {
namespace {

Adapters installed;

}  // namespace

void Platform::Install(const Adapters& adapters) {
  installed = adapters;
}

void Platform::Uninstall() {
  installed = {};
}

template <class T>
T& Platform::Require(T* adapter, const char* name) {
  if (adapter == nullptr) throw std::logic_error(std::string("no ") + name + " adapter installed");
  return *adapter;
}

SettingsStore& Platform::settings() {
  return Require(installed.settings, "settings store");
}
LinkOpener& Platform::links() {
  return Require(installed.links, "link opener");
}
Permissions& Platform::permissions() {
  return Require(installed.permissions, "permissions");
}
ScreenInfo& Platform::screen() {
  return Require(installed.screen, "screen");
}
HttpWorkers& Platform::http() {
  return Require(installed.http, "HTTP client");
}
WebRequests& Platform::web() {
  return Require(installed.web, "web request");
}

}  // namespace platform
