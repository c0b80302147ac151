/*
 * Feeds short scripts to ScriptParser and checks the commands that come back, or the ScriptError
 * thrown instead. Most tests are tables: a loop parses one entry after another under a
 * SCOPED_TRACE, so a failure names its entry and the rest still run. Valid single lines go through
 * ParseOne, while whole scripts go to Parse directly, because there the line numbers and the
 * number of commands matter. The last test writes a real file, since ParseFile must also report a
 * path that it cannot read.
 */
#include "engine/ScriptParser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Kind = ScriptCommandKind;

// Parses a script that should hold exactly one command. The size check does not stop the test, so
// an empty result must not reach front(): a default command is returned and the caller's own
// checks then run against it.
ScriptCommand ParseOne(const std::string& line) {
  const std::vector<ScriptCommand> commands = ScriptParser::Parse(line);
  EXPECT_EQ(commands.size(), 1u) << line;
  return commands.empty() ? ScriptCommand{} : commands.front();
}

TEST(ScriptParser, EveryCommandReadsItsTargetTextAndSeconds) {
  struct Case {
    std::string line;
    Kind kind;
    std::string text;
    std::string method;
    double seconds;
  };
  // Blanks inside a target are kept, so the doubled one in "olarak  devam" survives while the
  // outer ones go. For hold the last word is the seconds and the rest is the target: "hold Soru 3
  // 2" presses "Soru 3" for 2 seconds. A tab separates words as well as a space does. Entries
  // without seconds expect 0, so a stray value left in that field would show.
  const std::vector<Case> cases = {
      {"tap Canvas/LoginPanel/GuestButton", Kind::Tap, "Canvas/LoginPanel/GuestButton", "", 0},
      {"tap   Misafir olarak  devam et  ", Kind::Tap, "Misafir olarak  devam et", "", 0},
      {"hold Soru 3 2", Kind::Hold, "Soru 3", "", 2},
      {"hold Kart\t0.75", Kind::Hold, "Kart", "", 0.75},
      {"back", Kind::Back, "", "", 0},
      {"type Çağrı Öğüt şişli IĞDIR", Kind::Type, "Çağrı Öğüt şişli IĞDIR", "", 0},
      {"call LoginCanvas.OnGuest", Kind::Call, "LoginCanvas", "OnGuest", 0},
      {"wait 1.5", Kind::Wait, "", "", 1.5},
      {"wait 3", Kind::Wait, "", "", 3},
      {"wait .25", Kind::Wait, "", "", 0.25},
      {"screenshot shots/ana menü.png", Kind::Screenshot, "shots/ana menü.png", "", 0},
      {"expect-screen MainMenuCanvas", Kind::ExpectScreen, "MainMenuCanvas", "", 0},
      {"expect-text Ana Menü", Kind::ExpectText, "Ana Menü", "", 0},
      {"expect-no-text Bağlantı hatası", Kind::ExpectNoText, "Bağlantı hatası", "", 0},
      {"expect-on TYT Deneme 1", Kind::ExpectOn, "TYT Deneme 1", "", 0},
      {"expect-off Satır/Tik", Kind::ExpectOff, "Satır/Tik", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const ScriptCommand command = ParseOne(c.line);
    EXPECT_EQ(command.kind, c.kind);
    EXPECT_EQ(command.text, c.text);
    EXPECT_EQ(command.method, c.method);
    EXPECT_DOUBLE_EQ(command.seconds, c.seconds);
    // Each entry is a script of one line, and counting starts at 1.
    EXPECT_EQ(command.line, 1);
  }
}

// The numbers are taken from the end of the line, so a target may hold blanks: "drag Test listesi
// -20.5 -900" gives the target "Test listesi" and the offset (-20.5, -900).
TEST(ScriptParser, DragAndScrollReadSignedNumbersAfterTheTarget) {
  const ScriptCommand drag = ParseOne("drag Test listesi -20.5 -900");
  EXPECT_EQ(drag.kind, Kind::Drag);
  EXPECT_EQ(drag.text, "Test listesi");
  // Both numbers have exact float values, so comparing the vectors does not depend on rounding.
  EXPECT_EQ(drag.offset, (Vector2{-20.5f, -900}));
  const ScriptCommand scroll = ParseOne("scroll Scene/Canvas/List 3");
  EXPECT_EQ(scroll.kind, Kind::Scroll);
  EXPECT_EQ(scroll.text, "Scene/Canvas/List");
  EXPECT_FLOAT_EQ(scroll.steps, 3);
}

TEST(ScriptParser, CallArgumentsAreTypedAndQuotesMakeText) {
  struct Case {
    std::string argument;
    MessageArgument expected;
  };
  // The expected type matters as much as the value: a bare 42 is an int and a quoted one is text.
  // Quotes go only when they surround the argument, so the apostrophe in "Türkiye'nin" stays, and
  // blanks inside quotes are kept. Forms that other number readers may accept, such as 1e3 and
  // nan, stay text here, as do True and 12abc.
  const std::vector<Case> cases = {
      {"", MessageArgument{}},
      {"true", true},
      {"false", false},
      {"42", 42},
      {"-7", -7},
      {"0.5", 0.5f},
      {"-1.25", -1.25f},
      {"Ali Veli", std::string("Ali Veli")},
      {"Türkiye'nin", std::string("Türkiye'nin")},
      {"\"42\"", std::string("42")},
      {"'true'", std::string("true")},
      {"\"  iki boşluk \"", std::string("  iki boşluk ")},
      {"\"\"", std::string()},
      {"1e3", std::string("1e3")},
      {"nan", std::string("nan")},
      {"True", std::string("True")},
      {"12abc", std::string("12abc")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    // With the empty argument the line ends in a blank, which must read as a call without an
    // argument.
    const ScriptCommand command = ParseOne("call Settings.Set " + c.argument);
    EXPECT_EQ(command.text, "Settings");
    EXPECT_EQ(command.method, "Set");
    EXPECT_EQ(command.argument, c.expected);
  }
}

TEST(ScriptParser, SkipsBlankAndCommentLinesAndKeepsLineNumbersAndSource) {
  const std::string script =
      "\xEF\xBB\xBF# login as a guest\r\n"
      "\r\n"
      "   tap Misafir olarak devam et   \r\n"
      "  # indented comment\n"
      "\t\n"
      "wait 2\n"
      "expect-screen MainMenuCanvas";
  const std::vector<ScriptCommand> commands = ScriptParser::Parse(script);
  // Stops the test on a wrong count, because the checks below index into the vector.
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].line, 3);
  // The source is the trimmed line: neither the outer blanks nor the carriage return may remain in
  // it.
  EXPECT_EQ(commands[0].source, "tap Misafir olarak devam et");
  EXPECT_EQ(commands[0].text, "Misafir olarak devam et");
  EXPECT_EQ(commands[1].line, 6);
  EXPECT_EQ(commands[2].line, 7);
  EXPECT_EQ(commands[2].text, "MainMenuCanvas");
  EXPECT_THAT(ScriptParser::Parse("# only\n\n  \n"), IsEmpty());
  EXPECT_THAT(ScriptParser::Parse(""), IsEmpty());
}

TEST(ScriptParser, MalformedLinesNameTheirLineNumberAndText) {
  struct Case {
    std::string line;
    std::string reason;
  };
  // Reasons are matched as substrings, so an entry gives only the part that tells its error from
  // others. The seconds of wait are the whole rest of the line, so "wait 1 2" is bad seconds and
  // not a target followed by a number. "scroll -3" has a single word after the command, which
  // leaves no target. Command names are case-sensitive, hence "TAP" is unknown.
  const std::vector<Case> cases = {
      {"tapp Giriş", "unknown command \"tapp\""},
      {"TAP Giriş", "unknown command \"TAP\""},
      {"tap", "missing target"},
      {"hold Giriş", "missing target or seconds"},
      {"hold Giriş uzun", "bad seconds \"uzun\""},
      {"hold Giriş -1", "bad seconds \"-1\""},
      {"drag Liste 0", "missing target or offset"},
      {"drag Liste aşağı 100", "bad offset \"aşağı\""},
      {"drag Liste 0 1e3", "bad offset \"1e3\""},
      {"scroll -3", "missing target or steps"},
      {"scroll Liste çok", "bad steps \"çok\""},
      {"wait", "missing seconds"},
      {"wait -0.5", "bad seconds"},
      {"wait 1 2", "bad seconds"},
      {"wait 1e3", "bad seconds"},
      {"wait inf", "bad seconds"},
      {"wait 1,5", "bad seconds"},
      {"back now", "back takes nothing"},
      {"type", "missing text"},
      {"call", "Class.Method"},
      {"call LoginCanvas", "Class.Method"},
      {"call .OnGuest", "Class.Method"},
      {"call LoginCanvas.", "Class.Method"},
      {"call A.B.C", "Class.Method"},
      {"call A.B 99999999999", "integer out of range"},
      {"screenshot", "missing file name"},
      {"expect-on", "missing target"},
      {"expect-screen", "missing screen class"},
      {"expect-screen Main Menu", "one screen class"},
      {"expect-text", "missing text"},
      {"expect-no-text", "missing text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string script = "# header\nback\n\n" + c.line + "\nback\n";
    try {
      ScriptParser::Parse(script);
      // Reached only if Parse returned, which means that the bad line was accepted.
      ADD_FAILURE() << "parsed";
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.line(), 4);
      EXPECT_THAT(error.what(), HasSubstr("line 4: "));
      EXPECT_THAT(error.what(), HasSubstr(c.reason));
      EXPECT_THAT(error.what(), HasSubstr("\"" + c.line + "\""));
    }
  }
}

TEST(ScriptParser, ParseFileReadsTheFileOrSaysWhichCannotBeRead) {
  const std::string path = ::testing::TempDir() + "pusulam-script-parser-test.txt";
  {
    // The inner scope closes the stream, and so flushes the text, before ParseFile opens the same
    // path.
    std::ofstream file(path, std::ios::binary);
    file << "tap Giriş\nwait 1\n";
  }
  const std::vector<ScriptCommand> commands = ScriptParser::ParseFile(path);
  // Removed before the checks, so that a failing ASSERT cannot leave the file behind. The loop
  // below also relies on it being gone.
  std::remove(path.c_str());
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].text, "Giriş");
  EXPECT_EQ(commands[1].kind, Kind::Wait);

  // Two paths that cannot be read as a file: the one just removed, and a directory.
  for (const std::string& bad : {path, ::testing::TempDir()}) {
    SCOPED_TRACE(bad);
    try {
      ScriptParser::ParseFile(bad);
      ADD_FAILURE() << "read";
    } catch (const ScriptError& error) {
      // No line of a script is at fault here, so the line is 0 and the message has to name the
      // path.
      EXPECT_EQ(error.line(), 0);
      EXPECT_THAT(error.what(), HasSubstr(bad));
    }
  }
}

}  // namespace
}  // namespace engine
