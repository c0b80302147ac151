/*
 * Turns the text of a driving script into a list of commands, one per line that is neither blank
 * nor a comment. ScriptParser::Parse cuts the text into trimmed lines and counts them, and a fresh
 * LineParser handles each one: its first word picks a method that splits up the rest and checks
 * it. The first bad line throws ScriptError, so a caller gets either the whole script or nothing.
 * Parsing works on views into the input, but the finished commands own their strings.
 */
#include "engine/ScriptParser.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include "engine/TrimText.h"

namespace engine {
namespace {

// Includes \r, so lines ending in \r\n lose it when trimmed. \n is absent because Parse has
// already split on it.
constexpr std::string_view kSpaces = " \t\r\v\f";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view text) {
  return TrimText(text, kSpaces);
}

// The first word and the trimmed rest after it.
std::pair<std::string_view, std::string_view> SplitFirstWord(std::string_view text) {
  const size_t end = text.find_first_of(kSpaces);
  if (end == std::string_view::npos) return {text, {}};
  return {text.substr(0, end), Trim(text.substr(end))};
}

// The trimmed text before the last word, and the last word.
std::pair<std::string_view, std::string_view> SplitLastWord(std::string_view text) {
  // Expects trimmed text: a trailing space would make the last word empty. A single word comes
  // back as the last word with nothing before it, which callers report as a missing target.
  const size_t start = text.find_last_of(kSpaces);
  if (start == std::string_view::npos) return {{}, text};
  return {Trim(text.substr(0, start)), text.substr(start + 1)};
}

// True for empty text as well, so callers check for emptiness themselves. IsDecimal relies on this
// to accept "5." and ".5".
bool AllDigits(std::string_view text) {
  return text.find_first_not_of("0123456789") == std::string_view::npos;
}

// [-]digits
bool IsInteger(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  return !text.empty() && AllDigits(text);
}

// [-]digits[.digits] with at least one digit; no exponent, no "inf" or "nan".
bool IsDecimal(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // A second point ends up in the fraction and fails there: "1.2.3" leaves "2.3", which is not all
  // digits.
  return !(whole.empty() && fraction.empty()) && AllDigits(whole) && AllDigits(fraction);
}

// Succeeds only if the whole text is used up and the value fits the type. from_chars ignores the
// locale, so the decimal sign is a point everywhere.
template <typename Number>
bool ParseNumber(std::string_view text, Number& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// The length check keeps a single quote character from counting as both the opening and the
// closing one.
bool IsQuoted(std::string_view text) {
  return text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
         text.back() == text.front();
}

// Good for one line and one Parse call, since Done moves the command out. The line must already be
// trimmed, and the text it views must outlive the parser.
class LineParser {
 public:
  LineParser(int number, std::string_view line) : line_(line) {
    command_.line = number;
    command_.source = std::string(line);
  }

  ScriptCommand Parse() {
    const auto [word, rest] = SplitFirstWord(line_);
    rest_ = rest;
    if (word == "tap") return Target(ScriptCommandKind::Tap);
    if (word == "hold") return Hold();
    if (word == "drag") return Drag();
    if (word == "scroll") return Scroll();
    if (word == "back") return Back();
    if (word == "type") return Text(ScriptCommandKind::Type, "text to type");
    if (word == "call") return Call();
    if (word == "wait") return Wait();
    if (word == "screenshot") return Text(ScriptCommandKind::Screenshot, "file name");
    if (word == "expect-screen") return ExpectScreen();
    if (word == "expect-text") return Text(ScriptCommandKind::ExpectText, "text");
    if (word == "expect-no-text") return Text(ScriptCommandKind::ExpectNoText, "text");
    if (word == "expect-on") return Target(ScriptCommandKind::ExpectOn);
    if (word == "expect-off") return Target(ScriptCommandKind::ExpectOff);
    Fail("unknown command \"" + std::string(word) + "\"");
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const {
    throw ScriptError(command_.line, "line " + std::to_string(command_.line) + ": " + why +
                                         " in \"" + command_.source + "\"");
  }

  ScriptCommand Done(ScriptCommandKind kind, std::string_view text = {}) {
    command_.kind = kind;
    command_.text = std::string(text);
    return std::move(command_);
  }

  // The rest of the line is the target as written, so it may hold spaces and needs no quotes;
  // quotes would become part of it.
  ScriptCommand Target(ScriptCommandKind kind) {
    if (rest_.empty()) Fail("missing target");
    return Done(kind, rest_);
  }

  ScriptCommand Text(ScriptCommandKind kind, const char* what) {
    if (rest_.empty()) Fail(std::string("missing ") + what);
    return Done(kind, rest_);
  }

  ScriptCommand Hold() {
    // Numbers are taken from the end because targets may contain spaces: "hold Play now 1.5" gives
    // the target "Play now" and 1.5 seconds.
    const auto [target, seconds] = SplitLastWord(rest_);
    if (target.empty()) Fail("missing target or seconds");
    command_.seconds = Seconds(seconds);
    return Done(ScriptCommandKind::Hold, target);
  }

  ScriptCommand Drag() {
    // Splits from the right, so y comes off first: "drag Big Map 10 -20" gives -20, then 10, and
    // leaves "Big Map". With "drag 10 20" no target is left, and the line is refused.
    const auto [rest, dy] = SplitLastWord(rest_);
    const auto [target, dx] = SplitLastWord(rest);
    if (target.empty()) Fail("missing target or offset");
    command_.offset = {Number(dx, "offset"), Number(dy, "offset")};
    return Done(ScriptCommandKind::Drag, target);
  }

  ScriptCommand Scroll() {
    const auto [target, steps] = SplitLastWord(rest_);
    if (target.empty()) Fail("missing target or steps");
    command_.steps = Number(steps, "steps");
    return Done(ScriptCommandKind::Scroll, target);
  }

  ScriptCommand Back() {
    if (!rest_.empty()) Fail("back takes nothing after it");
    return Done(ScriptCommandKind::Back);
  }

  ScriptCommand Wait() {
    if (rest_.empty()) Fail("missing seconds");
    command_.seconds = Seconds(rest_);
    return Done(ScriptCommandKind::Wait);
  }

  ScriptCommand ExpectScreen() {
    if (rest_.empty()) Fail("missing screen class");
    if (rest_.find_first_of(kSpaces) != std::string_view::npos) Fail("one screen class expected");
    return Done(ScriptCommandKind::ExpectScreen, rest_);
  }

  ScriptCommand Call() {
    const auto [handler, argument] = SplitFirstWord(rest_);
    const size_t dot = handler.find('.');
    // Requires exactly one dot with text on both sides; ".Open", "Menu.", "Menu" and "A.B.C" all
    // fail, and so does a call with nothing after it.
    if (dot == 0 || dot == std::string_view::npos || dot + 1 == handler.size() ||
        handler.find('.', dot + 1) != std::string_view::npos) {
      Fail("call needs Class.Method");
    }
    command_.method = std::string(handler.substr(dot + 1));
    command_.argument = Argument(argument);
    return Done(ScriptCommandKind::Call, handler.substr(0, dot));
  }

  double Seconds(std::string_view text) const {
    double seconds = 0;
    // The minus sign is refused separately because IsDecimal allows it; 0 is accepted.
    if (text.starts_with('-') || !IsDecimal(text) || !ParseNumber(text, seconds)) {
      Fail("bad seconds \"" + std::string(text) + "\"");
    }
    return seconds;
  }

  float Number(std::string_view text, const char* what) const {
    float value = 0;
    if (!IsDecimal(text) || !ParseNumber(text, value)) {
      Fail(std::string("bad ") + what + " \"" + std::string(text) + "\"");
    }
    return value;
  }

  // Picks the argument's type from its spelling, trying the strictest forms first: 7 is an int,
  // 7.5 a float, true a bool, and "7" in quotes is text. Anything else, such as 1e5, is passed as
  // text unchanged.
  MessageArgument Argument(std::string_view text) const {
    if (text.empty()) return {};
    if (IsQuoted(text)) return std::string(text.substr(1, text.size() - 2));
    if (text == "true") return true;
    if (text == "false") return false;
    // Must come before the decimal check, which would accept whole numbers too and turn them into
    // floats. An integer too large for int, such as 2147483648, is an error rather than a rounded
    // float.
    if (IsInteger(text)) {
      int value = 0;
      if (!ParseNumber(text, value)) Fail("integer out of range (quote it to pass text)");
      return value;
    }
    if (IsDecimal(text)) {
      float value = 0;
      if (!ParseNumber(text, value)) Fail("number out of range (quote it to pass text)");
      return value;
    }
    return std::string(text);
  }

  std::string_view line_;
  std::string_view rest_;
  ScriptCommand command_;
};

}  // namespace

std::vector<ScriptCommand> ScriptParser::Parse(std::string_view text) {
  // Left in place, the mark would stick to the first word and make that command unknown.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<ScriptCommand> commands;
  int number = 0;
  while (!text.empty()) {
    // Counted before blank and comment lines are skipped, so numbers in errors match the script as
    // an editor shows it.
    ++number;
    const size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    // The last line may lack a newline; everything left is then consumed and the loop ends.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Only a # at the start of a line makes a comment; in "tap Item #3" it belongs to the target.
    if (line.empty() || line.starts_with('#')) continue;
    commands.push_back(LineParser(number, line).Parse());
  }
  return commands;
}

std::vector<ScriptCommand> ScriptParser::ParseFile(const std::filesystem::path& path) {
  std::error_code error;
  std::ifstream file;
  // Directories are ruled out first, as some platforms let a stream open one. With the error code
  // passed in, a missing path gives false instead of a filesystem exception.
  if (std::filesystem::is_regular_file(path, error)) file.open(path, std::ios::binary);
  if (!file.is_open()) throw ScriptError(0, "cannot read script " + path.string());
  const std::string contents{std::istreambuf_iterator<char>(file), {}};
  return Parse(contents);
}

}  // namespace engine
