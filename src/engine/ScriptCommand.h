#pragma once
// ScriptCommand: one parsed line of a driving script (see ScriptParser for the
// language). A plain value: ScriptParser makes them, ScriptRunner carries them
// out. Any thread may copy one.

#include <string>

#include "engine/MessageArgument.h"
#include "engine/Vector2.h"

namespace engine {

enum class ScriptCommandKind {
  Tap,           // text: the target (an object path or a label text)
  Hold,          // text: the target; seconds: how long the press lasts
  Drag,          // text: the target; offset: how far the pointer moves, in screen pixels
  Scroll,        // text: the target; steps: mouse wheel steps (positive: up)
  Back,          // the back key
  Type,          // text: what is typed (UTF-8)
  Call,          // text: the class; method: the bound method; argument
  Wait,          // seconds, on the app's clock
  Screenshot,    // text: the file to write
  ExpectScreen,  // text: the class name of a visible screen
  ExpectText,    // text: a substring some active label must hold
  ExpectNoText,  // text: a substring no active label may hold
  ExpectOn,      // text: a target whose toggle must be on
  ExpectOff,     // text: a target whose toggle must be off
};

struct ScriptCommand {
  ScriptCommandKind kind = ScriptCommandKind::Back;
  std::string text;
  std::string method;
  double seconds = 0;
  Vector2 offset;
  float steps = 0;
  MessageArgument argument;
  int line = 0;        // 1-based line number in the script
  std::string source;  // the line as written, trimmed

  friend bool operator==(const ScriptCommand&, const ScriptCommand&) = default;
};

}  // namespace engine
