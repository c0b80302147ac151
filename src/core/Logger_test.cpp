// The event log: the parameters every event carries and their order, the info
// and "[VERB] " lines, and events from other threads reaching the analytics
// service on the main thread, once each, in call order.

#include "core/Logger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "core/MainThreadHelper.h"
#include "engine/LogCapture.h"
#include "engine/MainThread.h"
#include "engine/TestLoop.h"
#include "platform/FixedDeviceIdentity.h"
#include "platform/Platform.h"
#include "platform/RecordingAnalytics.h"

namespace core {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Parameter = platform::AnalyticsParameter;

// Wires a recording analytics service, a fixed device id and a live dispatcher, so that a logged
// event becomes visible after one loop.Step(). Members are destroyed in reverse order after the
// destructor body, which has by then detached the global hooks that point at them.
class LoggerTest : public ::testing::Test {
 protected:
  LoggerTest() {
    platform::Platform::Install({.analytics = &analytics, .device = &device});
    // Adding the component creates the queue that LogEvent needs; without it events would be
    // dropped with a warning.
    loop.scene().CreateObject("MainThreadHelper").AddComponent<MainThreadHelper>();
    // Captures this and reads the field at send time, so a test changes the id by assigning
    // firebaseId.
    Logger::SetFirebaseIdSource([this] { return firebaseId; });
  }
  ~LoggerTest() override {
    // The source is held in a static that outlives the fixture, so its pointer to this must be
    // cleared here.
    Logger::SetFirebaseIdSource({});
    // Restores the process-wide flag, which one test switches off.
    Logger::allowVerbose = true;
    platform::Platform::Uninstall();
  }

  int ErrorLines(std::string_view text) { return log.Count(engine::LogLevel::Error, text); }
  std::vector<std::string> InfoLines() {
    std::vector<std::string> lines;
    for (const auto& line : log.lines()) {
      if (line.level == engine::LogLevel::Info) lines.push_back(line.text);
    }
    return lines;
  }

  platform::RecordingAnalytics analytics;
  platform::FixedDeviceIdentity device{"device-7"};
  std::string firebaseId = "fb-42";
  engine::LogCapture log;
  engine::TestLoop loop;
};

TEST_F(LoggerTest, ExceptionEventCarriesUidFirebaseIdAndMessageInOrder) {
  Logger::LogEvent("exception", "timeout");
  EXPECT_THAT(analytics.events, IsEmpty());  // queued for the next frame
  loop.Step();

  ASSERT_EQ(analytics.events.size(), 1u);
  const auto& event = analytics.events[0];
  EXPECT_EQ(event.name, "exception");
  EXPECT_THAT(event.parameters,
              ElementsAre(Parameter{"uid", "device-7"}, Parameter{"firebaseId", "fb-42"},
                          Parameter{"message", "timeout"}));
  EXPECT_EQ(event.userId, "fb-42");  // the user id was set before the event
  EXPECT_THAT(InfoLines(), ElementsAre("exception, timeout"));
}

// Runs each case in one frame of its own and compares the whole parameter list, so a missing,
// extra or misplaced entry fails.
TEST_F(LoggerTest, CallerParametersComeBetweenTheFixedOnesAndTheMessage) {
  struct Case {
    const char* name;
    std::optional<std::string> message;
    Logger::Parameters parameters;
    std::vector<Parameter> sent;
    std::string infoLine;
  };
  const std::vector<Case> cases = {
      {"no message, no parameters",
       std::nullopt,
       {},
       {{"uid", "device-7"}, {"firebaseId", "fb-42"}},
       "no message, no parameters"},
      {"parameters kept in order",
       std::nullopt,
       {{"screen", "MainMenu"}, {"from", "push"}},
       {{"uid", "device-7"}, {"firebaseId", "fb-42"}, {"screen", "MainMenu"}, {"from", "push"}},
       "parameters kept in order"},
      {"both",
       "açıldı",
       {{"screen", "Test"}},
       {{"uid", "device-7"}, {"firebaseId", "fb-42"}, {"screen", "Test"}, {"message", "açıldı"}},
       "both, açıldı"},
      {"an empty message is a message",
       "",
       {},
       {{"uid", "device-7"}, {"firebaseId", "fb-42"}, {"message", ""}},
       "an empty message is a message, "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The loop and recorder are shared by the cases, so earlier events must go before the size
    // check.
    analytics.events.clear();
    engine::LogCapture lines;
    Logger::LogEvent(c.name, c.message, c.parameters);
    loop.Step();
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, c.name);
    EXPECT_EQ(analytics.events[0].parameters, c.sent);
    // Together these two counts show that the one info line written is the expected one.
    EXPECT_EQ(lines.Count(engine::LogLevel::Info), 1);
    EXPECT_EQ(lines.Count(engine::LogLevel::Info, c.infoLine), 1);
  }
}

TEST_F(LoggerTest, TheAccountIsReadWhenTheEventIsSentNotWhenItIsLogged) {
  firebaseId = "";  // GameData not loaded yet
  Logger::LogEvent("first");
  loop.Step();
  firebaseId = "signed-in";
  Logger::LogEvent("second");
  // Assigned after the call but before the frame: Send asks the source only when the queue runs,
  // so this value wins over "signed-in".
  firebaseId = "changed before the frame";
  loop.Step();
  ASSERT_EQ(analytics.events.size(), 2u);
  EXPECT_EQ(analytics.events[0].parameters[1], (Parameter{"firebaseId", ""}));
  EXPECT_EQ(analytics.events[1].parameters[1],
            (Parameter{"firebaseId", "changed before the frame"}));
  EXPECT_EQ(analytics.userId, "changed before the frame");
  // One set per event sent, including the first with an empty id.
  EXPECT_EQ(analytics.userIdSets, 2);
}

// Covers the overloads by argument kind: the captured error is rethrown to recover its text, and
// 404 takes the stream template because it is not convertible to a string_view.
TEST_F(LoggerTest, VerboseErrorWritesTheMessageAndSendsIt) {
  struct Case {
    const char* name;
    std::function<void()> call;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"error object: its own message",
       [] { Logger::VerboseError(std::runtime_error("HTTP 500")); }, "HTTP 500"},
      {"captured error",
       [] { Logger::VerboseError(std::make_exception_ptr(std::out_of_range("no such page"))); },
       "no such page"},
      {"text", [] { Logger::VerboseError("bağlantı koptu"); }, "bağlantı koptu"},
      {"number", [] { Logger::VerboseError(404); }, "404"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    analytics.events.clear();
    engine::LogCapture lines;
    c.call();
    // The error line is written at once, on the calling thread.
    EXPECT_EQ(lines.Count(engine::LogLevel::Error), 1);
    // The first captured line, since the info line comes only when the frame runs Send.
    EXPECT_EQ(lines.lines().at(0).text, "[VERB] " + c.text);
    loop.Step();
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "exception");
    EXPECT_EQ(analytics.events[0].parameters.back(), (Parameter{"message", c.text}));
    // These are uid, firebaseId and message: VerboseError adds no parameters of its own.
    EXPECT_EQ(analytics.events[0].parameters.size(), 3u);
  }
}

// The flag gates only the log line; the event is queued in either case.
TEST_F(LoggerTest, VerboseErrorWithoutVerboseLinesStillSendsTheEvent) {
  Logger::allowVerbose = false;
  Logger::VerboseError(std::runtime_error("refused"));
  loop.Step();
  EXPECT_EQ(ErrorLines(""), 0);
  ASSERT_EQ(analytics.events.size(), 1u);
  EXPECT_EQ(analytics.events[0].parameters.back(), (Parameter{"message", "refused"}));
}

TEST_F(LoggerTest, EventsFromWorkersReachTheServiceOnTheMainThreadOnceEachInCallOrder) {
  constexpr int kThreads = 4;
  constexpr int kEach = 50;
  {
    // The inner block ends by joining the jthreads, so all 200 calls have returned before the
    // frame runs.
    std::vector<std::jthread> workers;
    for (int t = 0; t < kThreads; ++t) {
      workers.emplace_back([t] {
        for (int i = 0; i < kEach; ++i) {
          // Mixes both entry points, 25 calls each per thread, to show that they share one queue
          // and keep one order.
          if (i % 2 == 0) {
            Logger::LogEvent("work", std::to_string(t) + ":" + std::to_string(i));
          } else {
            Logger::VerboseError(std::to_string(t) + ":" + std::to_string(i));
          }
        }
      });
    }
  }
  EXPECT_THAT(analytics.events, IsEmpty());
  loop.Step();

  ASSERT_EQ(analytics.events.size(), size_t{kThreads * kEach});
  // Holds the next index expected from each thread; the interleaving between threads is left open.
  std::vector<int> next(kThreads, 0);
  for (const auto& event : analytics.events) {
    EXPECT_EQ(event.thread, std::this_thread::get_id());
    const std::string& message = event.parameters.back().value;
    // For "2:17" the thread is 2 and the index 17.
    const int thread = std::stoi(message.substr(0, message.find(':')));
    const int index = std::stoi(message.substr(message.find(':') + 1));
    EXPECT_EQ(index, next[thread]) << message;  // each once, in the order of that thread's calls
    EXPECT_EQ(event.name, index % 2 == 0 ? "work" : "exception");
    next[thread] = index + 1;
  }
  // Further frames must send nothing again, as the queue was emptied by the first.
  loop.Frames(3);
  EXPECT_EQ(analytics.events.size(), size_t{kThreads * kEach});
}

// Uses no fixture, because LoggerTest would install the services and the dispatcher whose absence
// is tested.
TEST(LoggerWithoutPlatform, EventsAreDroppedOrOnlyWrittenButNeverThrow) {
  engine::LogCapture log;
  // No dispatcher yet: the event is dropped and said so.
  EXPECT_NO_THROW(Logger::LogEvent("early"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "\"early\" dropped"), 1);

  // A dispatcher but no analytics service or device: the info line only.
  engine::TestLoop loop;
  loop.scene().CreateObject("MainThreadHelper").AddComponent<MainThreadHelper>();
  Logger::LogEvent("late", "kept in the log");
  loop.Step();
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "late, kept in the log"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace core
