#pragma once
// ScriptParser: reads a driving script (demos and end-to-end runs of the app)
// into commands for ScriptRunner. Stateless; any thread may call it.
//
// One command per line. Leading and trailing spaces are trimmed; blank lines
// and lines starting with '#' are skipped. A UTF-8 byte order mark at the very
// start is ignored.
//
//   tap <target>                 press and release on an object path or label text
//   hold <target> <seconds>      press, keep pressed that long, release
//   drag <target> <dx> <dy>      press, move by (dx, dy) screen pixels (y down)
//                                over a few frames, release: a swipe
//   scroll <target> <steps>      mouse wheel steps over the target, one per frame (positive:
//                                up, as a wheel turned away; negative: down)
//   back                         the back key
//   type <text>                  the rest of the line as text input (UTF-8)
//   call <Class.Method> [arg]    a bound handler; arg is true/false (bool), an
//                                integer (int), a decimal such as 0.5 (float), or
//                                else text; "..." or '...' around it are removed,
//                                so "42" is the text 42
//   wait <seconds>               on the app's clock
//   screenshot <file.png>        the current frame as a picture
//   expect-screen <ScreenClass>  a screen of that class is visible
//   expect-text <text>           some active label holds the text
//   expect-no-text <text>        no active label holds the text
//   expect-on <target>           the target's toggle (its own, or the first
//   expect-off <target>          active one inside it) is on / off
//
// Seconds are non-negative decimals ("2", "0.25"); offsets and steps are
// signed decimals. Failure: ScriptError naming
// the line number and the line, for an unknown command, a missing target or
// text, bad seconds, a malformed Class.Method or an integer out of range.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ScriptCommand.h"

namespace engine {

// A script that cannot be read. line() is the 1-based line at fault, or 0 when
// the file itself cannot be read.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_ = 0;
};

class ScriptParser {
 public:
  // Throws ScriptError.
  static std::vector<ScriptCommand> Parse(std::string_view text);
  // Reads the whole file, then parses it. Throws ScriptError.
  static std::vector<ScriptCommand> ParseFile(const std::filesystem::path& path);
};

}  // namespace engine
