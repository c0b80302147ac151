// The entry points of the screens: free test pages listed newest first with
// their solved-flag records, the exams and sliders into the content store.

#include "content/APIParser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/ContentApiTest.h"

namespace content {
namespace {

using ::testing::ElementsAre;
using Json = nlohmann::json;

// One entry for FreeTestPage. The default answer is a valid letter, so a test names an answer only
// to make the page unreadable.
struct FreeTest {
  int id = 0;
  std::string createdAt;
  std::string unitName;
  std::string answer = "a";
};

// Builds a page body with one question per test. The questions are dumped to a string first,
// because an entry's "json" field holds JSON as text and not as a nested array.
std::string FreeTestPage(const std::vector<FreeTest>& tests) {
  Json page = {{"free_tests", Json::array()}};
  for (const FreeTest& test : tests) {
    const Json text = Json::array({{{"unit_name", test.unitName},
                                    {"question", "Soru"},
                                    {"answer", test.answer},
                                    {"option_a", "Doğru"}}});
    page["free_tests"].push_back(
        {{"id", test.id}, {"created_at", test.createdAt}, {"json", text.dump()}});
  }
  return page.dump();
}

std::vector<int> UnitIds(const std::vector<std::shared_ptr<storage::TestUnit>>& units) {
  std::vector<int> ids;
  for (const auto& unit : units)
    ids.push_back(unit->id);
  return ids;
}

using APIParserTest = ContentApiTest;

// The dates are out of order within each page, so body order cannot pass for sorted order: 1, 3
// and 2 March must list as ids 2, 3, 1.
TEST_F(APIParserTest, AFreeTestPageIsListedNewestFirstAndAppendedAfterTheEarlierPages) {
  Route("/api/free_tests/?offset=0",
        {.body = FreeTestPage({{1, "2024-03-01T09:00:00Z", "Deneme 1"},
                               {2, "2024-03-03T09:00:00Z", "Deneme 2"},
                               {3, "2024-03-02T09:00:00Z", "Deneme 3"}})});
  // Page 1 is asked for at offset 1 × 20 = 20.
  Route("/api/free_tests/?offset=20",
        {.body = FreeTestPage(
             {{4, "2024-02-01T09:00:00Z", "Deneme 4"}, {5, "2024-02-02T09:00:00Z", "Deneme 5"}})});
  auto first = parser->ParseFreeTests(0);
  Finish(first);
  EXPECT_THAT(UnitIds(screens.testElements), ElementsAre(2, 3, 1));
  auto second = parser->ParseFreeTests(1);
  Finish(second);
  // The second page is sorted by itself, 5 before 4, and lands behind the first.
  EXPECT_THAT(UnitIds(screens.testElements), ElementsAre(2, 3, 1, 5, 4));
  // Compares pointers, so the store and the screen must hold the same units in the same order, not
  // equal copies.
  EXPECT_EQ(json->testUnits, screens.testElements);

  // Each unit name has its solved-flag record, unsolved.
  std::vector<std::string> names;
  for (const auto& data : records->testUnitDatas) {
    names.push_back(data->name);
    EXPECT_FALSE(data->isSolved);
  }
  // The records follow the order of the bodies, not the sorted order of the list.
  EXPECT_THAT(names, ElementsAre("Deneme 1", "Deneme 2", "Deneme 3", "Deneme 4", "Deneme 5"));
}

TEST_F(APIParserTest, AFreeTestPageThatDoesNotReadListsNothing) {
  struct Case {
    const char* what;
    std::string body;
  };
  // In the first case only the second unit is bad, with the answer "F"; the good first unit must
  // not be listed either.
  const std::vector<Case> cases = {
      {"an answer letter outside A to E",
       FreeTestPage({{1, "2024-03-01T09:00:00Z", "Deneme 1"},
                     {2, "2024-03-02T09:00:00Z", "Deneme 2", "F"}})},
      {"not JSON", "<html>Bakımdayız</html>"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // Each case uses a page of its own, offsets 0 and 20, so the second read cannot be served the
    // text stored for the first.
    Route("/api/free_tests/?offset=" + std::to_string(20 * i), {.body = cases[i].body});
    auto read = parser->ParseFreeTests(static_cast<int>(i));
    Finish(read);
    EXPECT_TRUE(screens.testElements.empty()) << cases[i].what;
    EXPECT_TRUE(json->testUnits.empty()) << cases[i].what;
  }
  // One error line for each of the two cases.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "APIParser.ParseFreeTests"), 2);
}

TEST_F(APIParserTest, ExamsAreAppendedAndSlidesStoredLastFirst) {
  Route("/api/exams/",
        {.body = R"({"exams": [{"id": 4, "name": "YKS 2025", "event_date": "2025-06-21"},
                               {"id": 5, "name": "YKS 2026", "event_date": "2026-06-20"}]})"});
  Route("/api/sliders/", {.body = R"({"sliders": [{"link": "https://a", "photo": "1.jpg"},
                                                  {"link": "https://b", "photo": "2.jpg"},
                                                  {"link": "https://c", "photo": "3.jpg"}]})"});
  // Both calls return before their reads are done, so the test runs the loop until the two lists
  // are filled.
  parser->ParseExams();
  parser->ParseSliders();
  RunUntil([&] { return json->examDates.size() == 2 && json->sliders.size() == 3; });
  EXPECT_EQ(json->examDates[0]->name, "YKS 2025");
  EXPECT_EQ(json->examDates[1]->id, 5);
  std::vector<std::string> links;
  for (const auto& slide : json->sliders)
    links.push_back(slide->url);
  // The body lists a, b, c and the store holds them reversed.
  EXPECT_THAT(links, ElementsAre("https://c", "https://b", "https://a"));
  // The first stored slide is the body's last, so its picture address is the prefix followed by
  // 3.jpg.
  EXPECT_EQ(json->sliders[0]->spriteUrl, core::APIConstants::SPRITE_PREFIX() + "3.jpg");
}

}  // namespace
}  // namespace content
