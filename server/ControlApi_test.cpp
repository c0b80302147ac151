// The control side of ContentServer over loopback HTTP, as tests of the app use it: each kind
// of misbehaviour rule, which requests a rule takes, counts and reset, refused rules, the
// request log and the analytics collector.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "server/Json.h"
#include "server/MisbehaviourRule.h"
#include "server/TestServer.h"

namespace devserver {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The framework builds a new fixture, and so a new server, for each test, which keeps rules from
// leaking between tests. SetUp fetches the yks exams before any rule exists, as the baseline that
// later bodies are compared with. That request is logged too, so tests that examine the log reset
// it first.
class ControlApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto exams = server_.Get("yks", "/api/exams/");
    // A fatal failure in SetUp skips the test body, so no test runs with an empty baseline.
    ASSERT_TRUE(exams);
    normalExams_ = exams->body;
  }
  httplib::Result Exams(const std::string& theme = "yks") {
    return server_.Get(theme, "/api/exams/");
  }
  int StatusOf(const std::string& theme, const std::string& target) {
    auto result = server_.Get(theme, target);
    // A request without any response counts as -1, which fails the status comparison instead of
    // dereferencing an empty result.
    return result ? result->status : -1;
  }
  // Reads a control endpoint with GET and parses its JSON. Without a response it records a failure
  // and returns a null value, so the caller can go on.
  Json Control(const std::string& name) {
    auto result = server_.Client().Get(("/__control/" + name).c_str());
    EXPECT_TRUE(result && result->status == 200);
    return result ? Json::parse(result->body) : Json();
  }

  TestServer server_;
  std::string normalExams_;
};

TEST_F(ControlApiTest, BodyRulesBreakTheBodyOfTheRequestsTheyTake) {
  struct Case {
    std::string rule;
    std::string body;  // the exams body that the rule makes
    bool isJson;
  };
  // These rules name no path, so they also take the exams request. Truncation keeps the first
  // half, rounded down: 101 bytes would become 50. The text rule carries the new body as an
  // escaped JSON string.
  const std::vector<Case> cases = {
      {R"({"body": "truncated"})", normalExams_.substr(0, normalExams_.size() / 2), false},
      {R"({"body": "not_json"})", std::string(MisbehaviourRule::kNotJsonBody), false},
      {R"({"body": "empty"})", "", false},
      {R"({"text": "{\"exams\": 7}"})", R"({"exams": 7})", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    ASSERT_EQ(server_.Misbehave(c.rule), 200);
    auto exams = Exams();
    ASSERT_TRUE(exams);
    EXPECT_EQ(exams->status, 200);
    EXPECT_EQ(exams->body, c.body);
    // The type still announces JSON when the body is broken or empty, so a client cannot detect
    // the damage from the header.
    EXPECT_EQ(exams->get_header_value("Content-Type"), "application/json; charset=utf-8");
    // An empty body is discarded by the parser just like malformed text, hence false for the first
    // three cases.
    EXPECT_EQ(!Json::parse(exams->body, nullptr, false).is_discarded(), c.isJson);
    // The rule has no count and would stay in force, so it is dropped here. The next request then
    // shows that the normal body is back.
    ASSERT_EQ(server_.Post("/__control/reset", "")->status, 200);
    EXPECT_EQ(Exams()->body, normalExams_);
  }
}

TEST_F(ControlApiTest, ADroppedTransferEndsBeforeTheAnnouncedLength) {
  ASSERT_EQ(server_.Misbehave(R"({"path": "/api/exams/", "body": "dropped"})"), 200);
  auto exams = Exams();
  EXPECT_FALSE(exams);
  // Read means that the connection was made and the request sent, but the response could not be
  // read to its end.
  EXPECT_EQ(exams.error(), httplib::Error::Read);
  // The server keeps serving after the drop, and a path that the rule does not name is unaffected.
  auto sliders = server_.Get("yks", "/api/sliders/");
  ASSERT_TRUE(sliders);
  EXPECT_EQ(sliders->status, 200);
}

TEST_F(ControlApiTest, StatusRulesChangeTheCodeAndKeepTheBody) {
  ASSERT_EQ(server_.Misbehave(R"({"path": "/api/exams/", "status": 500})"), 200);
  // Two separate requests check the code and the body; a rule without a count holds for both.
  EXPECT_EQ(Exams()->status, 500);
  EXPECT_EQ(Exams()->body, normalExams_);
  EXPECT_EQ(StatusOf("yks", "/api/sliders/"), 200);
  // A 201 is a success with a body, which the app must take as such.
  ASSERT_EQ(server_.Misbehave(R"({"path": "/api/sliders/", "status": 201})"), 200);
  EXPECT_EQ(StatusOf("yks", "/api/sliders/"), 201);
}

TEST_F(ControlApiTest, DelayRulesHoldTheReplyBackByTheirTime) {
  ASSERT_EQ(server_.Misbehave(R"({"path": "/api/exams/", "delay_ms": 3000})"), 200);
  EXPECT_EQ(StatusOf("yks", "/api/sliders/"), 200);
  // The sliders request did not match the rule, so no wait may have been recorded yet.
  EXPECT_TRUE(server_.delay().waits().empty());
  auto exams = Exams();
  ASSERT_TRUE(exams);
  EXPECT_EQ(exams->body, normalExams_);
  // The recorded wait is the evidence, not elapsed time: exactly one wait of 3000 ms, made for the
  // exams request.
  EXPECT_THAT(server_.delay().waits(), ElementsAre(std::chrono::milliseconds(3000)));
}

TEST_F(ControlApiTest, CharsetRulesReencodeTheBodyAndNameTheCharset) {
  ASSERT_EQ(server_.Misbehave(R"({"path": "/api/settings/", "charset": "iso-8859-9"})"), 200);
  // The request carries a query while the rule's path does not, and the rule still takes it: paths
  // are matched without the query.
  auto about = server_.Get("yks", "/api/settings/?name=about_app");
  ASSERT_TRUE(about);
  EXPECT_EQ(about->get_header_value("Content-Type"), "application/json; charset=iso-8859-9");
  // "sınavına çalışan" in ISO-8859-9: ı = FD, ç = E7, ş = FE.
  EXPECT_THAT(about->body, HasSubstr("s\xFDnav\xFDna \xE7"
                                     "al\xFD\xFE"
                                     "an"));
  // The literals above are split after E7 and FE because the next letter, a, is a hex digit that
  // the escape would otherwise absorb.
  EXPECT_THAT(about->body, Not(HasSubstr("\xC3\xA7")));  // no UTF-8 ç is left

  ASSERT_EQ(server_.Post("/__control/reset", "")->status, 200);
  // The value none removes the charset from the type and leaves the bytes as they were.
  ASSERT_EQ(server_.Misbehave(R"({"charset": "none"})"), 200);
  auto exams = Exams();
  EXPECT_EQ(exams->get_header_value("Content-Type"), "application/json");
  EXPECT_EQ(exams->body, normalExams_);
  // Pictures are not text: they keep their type and bytes.
  auto picture = server_.Get("yks", "/uploads/images/common/shared.png");
  EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
}

TEST_F(ControlApiTest, CountedRulesTakeOnlyTheNextRequestsThenLapse) {
  ASSERT_EQ(server_.Misbehave(R"({"path": "/api/exams/", "status": 503, "count": 2})"), 200);
  EXPECT_EQ(Exams()->status, 503);
  // The count shows the uses left: 2 at first, 1 after one request. Reading the rules uses up
  // none.
  EXPECT_EQ(Control("rules")["rules"][0]["count"], 1);
  EXPECT_EQ(Exams()->status, 503);
  // The third request finds the rule spent, and the list below no longer holds it.
  EXPECT_EQ(Exams()->status, 200);
  EXPECT_TRUE(Control("rules")["rules"].empty());
}

TEST_F(ControlApiTest, TheNewestMatchingRuleAppliesAlone) {
  ASSERT_EQ(server_.Misbehave(R"({"status": 500})"), 200);
  // Both rules match the exams path. The later one wins with 404 and has one use.
  ASSERT_EQ(server_.Misbehave(R"({"path": "/api/exams/", "status": 404, "count": 1})"), 200);
  EXPECT_EQ(Exams()->status, 404);
  EXPECT_EQ(Exams()->status, 500);  // the counted rule lapsed; the older one is back
  // The sliders path never matched the newer rule, so the older one without a path takes it.
  EXPECT_EQ(StatusOf("yks", "/api/sliders/"), 500);
}

TEST_F(ControlApiTest, RulesTakeOnlyTheirHostAndPathOrPathPrefix) {
  // The two rules differ in what they test: this one looks at the host and takes any path, the
  // next one looks at the path and takes any host. The star at its end makes the path a prefix.
  ASSERT_EQ(server_.Misbehave(R"({"host": "kpss.localhost", "status": 500})"), 200);
  ASSERT_EQ(server_.Misbehave(R"({"path": "/uploads/*", "status": 410})"), 200);
  EXPECT_EQ(StatusOf("kpss", "/api/exams/"), 500);
  EXPECT_EQ(StatusOf("yks", "/api/exams/"), 200);
  EXPECT_EQ(StatusOf("yks", "/uploads/images/common/logo.svg"), 410);
  EXPECT_EQ(StatusOf("yks", "/api/uploads/"), 404);  // not under the prefix: its own 404
}

TEST_F(ControlApiTest, ControlEndpointsNeverMisbehaveNorGetLogged) {
  ASSERT_EQ(server_.Post("/__control/reset", "")->status, 200);  // drops SetUp's request
  // A rule without host or path takes whatever can misbehave. If control requests could, the two
  // reads below would get status 500 and a body that does not parse.
  ASSERT_EQ(server_.Misbehave(R"({"status": 500, "body": "not_json"})"), 200);
  EXPECT_EQ(Control("rules")["rules"].size(), 1u);
  // The calls to Misbehave and Control since the reset have left no entry.
  EXPECT_TRUE(Control("requests")["requests"].empty());
  // The endpoint exists but wants POST, so this is 405; the unknown name below gets 404.
  EXPECT_EQ(server_.Client().Get("/__control/misbehave")->status, 405);
  EXPECT_EQ(server_.Client().Get("/__control/nothing")->status, 404);
}

TEST_F(ControlApiTest, ResetDropsRulesTheRequestLogAndCollectedEvents) {
  ASSERT_EQ(server_.Misbehave(R"({"status": 500})"), 200);
  ASSERT_EQ(server_.Post("/__collect", R"({"name": "open"})")->status, 500);  // rules take it
  ASSERT_EQ(server_.Post("/__control/reset", "")->status, 200);
  // The same post that got 500 now succeeds, which shows that the first reset dropped the rule.
  ASSERT_EQ(server_.Post("/__collect", R"({"name": "open"})")->status, 200);
  EXPECT_EQ(Exams()->status, 200);
  // By now the collector holds an event and the log holds requests, so this reset has both to
  // drop.
  ASSERT_EQ(server_.Post("/__control/reset", "")->status, 200);
  EXPECT_TRUE(Control("rules")["rules"].empty());
  EXPECT_TRUE(Control("requests")["requests"].empty());
  EXPECT_EQ(server_.Client().Get("/__control/collected")->body, "");
}

TEST_F(ControlApiTest, RulesThatAreNotValidAreRefusedWithTheReason) {
  struct Case {
    std::string rule;
    std::string reason;
  };
  // A path alone selects requests but has no effect on them, so it is refused like an empty
  // object. Where a case has a second key, as with count 0 beside status 500, that key is valid,
  // so the reason can only concern the one under test. The string "500" shows that types are
  // checked as well as ranges.
  const std::vector<Case> cases = {
      {"not json", "not valid JSON"},
      {"[1]", "JSON object"},
      {"{}", "changes nothing"},
      {R"({"path": "/api/exams/"})", "changes nothing"},
      {R"({"delay": 3000})", "unknown key \"delay\""},
      {R"({"status": 99})", "\"status\""},
      {R"({"status": "500"})", "\"status\""},
      {R"({"delay_ms": -1})", "\"delay_ms\""},
      {R"({"delay_ms": 600001})", "\"delay_ms\""},
      {R"({"body": "bogus"})", "\"body\""},
      {R"({"charset": "klingon-8"})", "\"charset\""},
      {R"({"status": 500, "count": 0})", "\"count\""},
      {R"({"path": "api/exams/", "status": 500})", "\"path\""},
      {R"({"host": "", "status": 500})", "\"host\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    auto result = server_.Post("/__control/misbehave", c.rule);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 400);
    EXPECT_THAT(Json::parse(result->body)["detail"].get<std::string>(), HasSubstr(c.reason));
  }
  // A refused rule must leave nothing behind, not even its valid keys.
  EXPECT_TRUE(Control("rules")["rules"].empty());
}

TEST_F(ControlApiTest, TheRequestLogKeepsWhatTheAppSent) {
  // Drops SetUp's request, so that entry 0 is the first one sent below.
  ASSERT_EQ(server_.Post("/__control/reset", "")->status, 200);
  const httplib::Headers appHeaders = {
      {"Accept-Language", "en-US"},
      {"Accept", "text/html, application/xhtml+xml, */*"},
      {"User-Agent", "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; Trident/5.0)"},
  };
  const std::string target = "/api/handy_flash_cards/?offset=40&topic=12";
  ASSERT_TRUE(server_.Get("yks", target, appHeaders));
  ASSERT_TRUE(server_.Client().Post("/api/exams/", {{"Host", "lgs.localhost"}}, "a=1&b=%C3%A7",
                                    "application/x-www-form-urlencoded"));
  Json log = Control("requests")["requests"];
  // Fatal, because the checks below index both entries. Reading the log added none.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0]["method"], "GET");
  EXPECT_EQ(log[0]["host"], server_.Host("yks"));
  // The logged path keeps the query string exactly as sent.
  EXPECT_EQ(log[0]["path"], target);
  for (const auto& [name, value] : appHeaders)
    EXPECT_EQ(log[0]["headers"][name], value) << name;
  EXPECT_FALSE(log[0]["headers"].contains("REMOTE_ADDR"));  // httplib's own, never sent
  // A request without a body has no such key, rather than an empty string.
  EXPECT_FALSE(log[0].contains("body"));
  EXPECT_EQ(log[1]["method"], "POST");
  EXPECT_EQ(log[1]["host"], "lgs.localhost");  // an unknown host is logged too
  // The form body is kept raw; its percent escapes are not decoded.
  EXPECT_EQ(log[1]["body"], "a=1&b=%C3%A7");
  EXPECT_EQ(log[1]["headers"]["Content-Type"], "application/x-www-form-urlencoded");
}

TEST_F(ControlApiTest, TheCollectorKeepsPostedEventsAsJsonLines) {
  EXPECT_EQ(server_.Post("/__collect", R"({"name": "open", "uid": "u1"})")->body,
            R"({"stored":1})");
  // The reply counts the events of this post, not the total: 2 here, although three are held by
  // now.
  EXPECT_EQ(server_.Post("/__collect", R"([{"name": "a"}, {"name": "b"}])")->body,
            R"({"stored":2})");
  // The blank line between the events and the newline at the end add no event.
  EXPECT_EQ(server_.Post("/__collect", "{\"name\": \"c\"}\n\n{\"name\": \"d\"}\n")->body,
            R"({"stored":2})");
  // The last input starts with a valid event, yet the whole post is refused. The final comparison
  // would show event e if part of it had been kept.
  for (const std::string bad : {"", "[]", "[1]", "42", "\"open\"", "{\"name\": \"e\"}\nnot json"}) {
    SCOPED_TRACE(bad);
    auto result = server_.Post("/__collect", bad);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 400);
  }
  EXPECT_EQ(server_.Client().Get("/__collect")->status, 405);
  auto collected = server_.Client().Get("/__control/collected");
  ASSERT_TRUE(collected);
  EXPECT_EQ(collected->get_header_value("Content-Type"), "application/x-ndjson; charset=utf-8");
  // Events come back in the order posted, one per line and without the spaces they were sent with,
  // because they are written out anew from parsed JSON.
  EXPECT_EQ(collected->body,
            "{\"name\":\"open\",\"uid\":\"u1\"}\n{\"name\":\"a\"}\n{\"name\":\"b\"}\n"
            "{\"name\":\"c\"}\n{\"name\":\"d\"}\n");
}

}  // namespace
}  // namespace devserver
