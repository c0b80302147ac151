// pusulam: the study companion app. Composition root: reads the command line,
// picks the platform adapters, builds the scene and runs the frame loop.

#include <csignal>
#include <cstdio>
#include <variant>

#include "app/App.h"
#include "app/AppOptions.h"

int main(int argc, char** argv) {
  auto parsed = app::AppOptions::Parse(argc, argv);
  if (auto* error = std::get_if<app::AppOptions::Error>(&parsed)) {
    std::fprintf(stderr, "pusulam: %s\n%s", error->message.c_str(), app::AppOptions::Usage());
    return 2;
  }
  const auto& options = std::get<app::AppOptions>(parsed);
  if (options.help) {
    std::fputs(app::AppOptions::Usage(), stdout);
    return 0;
  }
  return app::App(options).Run();
}
