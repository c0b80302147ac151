/*
 * Screens start their content reads here, and each read ends in the store that JsonController
 * holds. Free tests are handled in full in this code: text from APIController, parsing through
 * ParseOnWorker, then records, screen and store. Exams and sliders take their text from
 * APIController and leave the parsing to JsonController, while the other reads are passed straight
 * to JsonController.
 */
#include "content/APIParser.h"

#include <algorithm>
#include <optional>
#include <string>

#include "content/APIController.h"
#include "content/ContentScreens.h"
#include "content/HandReadBodies.h"
#include "content/JsonController.h"
#include "content/ParseOnWorker.h"
#include "core/APIConstants.h"
#include "engine/ClassRegistry.h"
#include "engine/Log.h"
#include "storage/DatabaseController.h"

namespace content {
engine::Task<> APIParser::ParseFreeTests(int page) {
  std::optional<std::string> json = co_await apiController().GetFreeTestsAsync(page);
  if (!json) {
    engine::Log::Error("APIParser.ParseFreeTests: no free test page " + std::to_string(page));
    co_return;
  }
  // The lambda takes the text over by move, so the parse does not depend on a local of this
  // coroutine.
  auto read = [text = std::move(*json)] { return HandReadBodies::ParseFreeTests(text); };
  auto parsed = co_await ParseOnWorker(std::move(read));
  // Returns before the first record is made, so a page that does not read leaves the records, the
  // screen and testUnits untouched.
  if (!parsed.value) {
    engine::Log::Error("APIParser.ParseFreeTests: free test page " + std::to_string(page) +
                       " does not read (" + parsed.error + ")");
    co_return;
  }
  // Records are made in the order of unitNames, before sorting and before any unit reaches the
  // screen.
  storage::DatabaseController& records = database();
  for (const std::string& name : parsed.value->unitNames)
    records.AddTestUnitData(name);
  auto units = std::move(parsed.value->units);
  // Null entries must go before the sort, whose comparison dereferences both sides.
  std::erase(units, nullptr);
  // Newest first: ids 1, 2, 3 created on 1, 3 and 2 March come out as 2, 3, 1. Units with equal
  // times keep their page order.
  std::stable_sort(units.begin(), units.end(),
                   [](const auto& a, const auto& b) { return b->creationTime < a->creationTime; });
  for (const auto& unit : units)
    ContentScreens::Current().SpawnTestElement(unit);
  auto& testUnits = jsonController().testUnits;
  // Only the page itself is sorted, so a later page follows the earlier ones whatever its dates.
  testUnits.insert(testUnits.end(), units.begin(), units.end());
}

void APIParser::ParseExams() {
  ReadExams();  // runs on; not awaited
}

void APIParser::ParseSliders() {
  ReadSliders();  // runs on; not awaited
}

void APIParser::ParseAnnouncements() {
  jsonController().ParseAnnouncements(core::APIConstants::URL() +
                                      std::string(core::APIConstants::ANNOUNCEMENTS));
}

void APIParser::ParseLectures() {
  jsonController().ParseLectures(0);
}

void APIParser::ParsePublications() {
  jsonController().ParsePublications(0);
}

void APIParser::ParseOtherApps() {
  jsonController().ParseOtherApps(0);
}

void APIParser::ParseTopics(bool parseFlashCards, bool requestServer) {
  jsonController().ParseTopics(0, parseFlashCards, requestServer);
}

void APIParser::ParseNotificationAds() {
  jsonController().ParseNotificationAds();
}

engine::Task<> APIParser::ReadExams() {
  // This may be the stored copy. The refresh behind it updates only the text cache, so examDates
  // gets the newer text at the next read.
  std::optional<std::string> text = co_await apiController().GetExamsAsync();
  if (!text) {
    engine::Log::Error("APIParser.ParseExams: no exams body");
    co_return;
  }
  co_await jsonController().ParseExams(std::move(*text));
}

engine::Task<> APIParser::ReadSliders() {
  std::optional<std::string> text = co_await apiController().GetSlidersAsync();
  if (!text) {
    engine::Log::Error("APIParser.ParseSliders: no sliders body");
    co_return;
  }
  co_await jsonController().ParseSliders(std::move(*text));
}

void APIParser::RegisterClass() {
  engine::ClassRegistry::Register<APIParser>("APIParser")
      .Method("ParseExams", &APIParser::ParseExams)
      .Method("ParseSliders", &APIParser::ParseSliders)
      .Method("ParseAnnouncements", &APIParser::ParseAnnouncements)
      .Method("ParseLectures", &APIParser::ParseLectures)
      .Method("ParsePublications", &APIParser::ParsePublications)
      .Method("ParseOtherApps", &APIParser::ParseOtherApps)
      .Method("ParseNotificationAds", &APIParser::ParseNotificationAds)
      .Method("ParseFreeTests", &APIParser::ParseFreeTests);
}

}  // namespace content
