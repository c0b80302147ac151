/*
 * Loads the app's content into the controller's lists and tells ContentScreens what to show.
 * Server pages come through CachedRestClient, lose their null records and are then merged into a
 * list; topics and lectures go on to the next page by themselves. Exams, sliders and the shipped
 * topic files are parsed by ParseOnWorker, and their lists change only after the co_await. Shipped
 * topics also wait in a queue until the flash card screen is loaded. A failed read is logged and
 * leaves the lists as they were.
 */
#include "content/JsonController.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "content/Announcements.h"
#include "content/AppSettings.h"
#include "content/BuiltInCards.h"
#include "content/CachedRestClient.h"
#include "content/ContentScreens.h"
#include "content/HandReadBodies.h"
#include "content/HandyFlashCards.h"
#include "content/Lectures.h"
#include "content/NotificationAds.h"
#include "content/OtherApps.h"
#include "content/ParseOnWorker.h"
#include "content/Publications.h"
#include "content/TestText.h"
#include "content/Topics.h"
#include "core/APIConstants.h"
#include "core/AppHelper.h"
#include "core/Wait.h"
#include "engine/ClassRegistry.h"
#include "engine/Log.h"
#include "storage/CacheController.h"
#include "storage/DatabaseController.h"
#include "ui/UIController.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace content {
namespace {

constexpr int kScreenPollMs = 200;

std::string Endpoint(std::string_view path) {
  return core::APIConstants::URL() + std::string(path);
}

// The records of `list` that are present, in order.
template <class T>
std::vector<std::shared_ptr<T>> Present(const std::vector<std::shared_ptr<T>>& list) {
  // Copies the pointers, not the records: reordering the result leaves the source list alone, but
  // a change to an element is seen through both.
  std::vector<std::shared_ptr<T>> present;
  std::copy_if(list.begin(), list.end(), std::back_inserter(present),
               [](const auto& record) { return record != nullptr; });
  return present;
}

// Throws when the file cannot be opened or read. ParseTopicsFromDatabase calls it inside the
// function it gives to ParseOnWorker, so the reading is part of that job.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot be opened");
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) throw std::runtime_error("cannot be read");
  return text.str();
}

}  // namespace

void JsonController::Awake() {
  Singleton::Awake();
  ParseTopicsFromDatabase();  // runs on; not awaited
}

std::string JsonController::FormatApiUrl(const std::string& url, int page) {
  // Pages count from 0: with 20 elements a page, page 2 would start at offset 40. The query is
  // opened here, so `url` must not have one yet and callers add further parameters with '&'.
  return url + "?offset=" + std::to_string(page * core::APIConstants::ELEMENTS_PER_PAGE);
}

// Chosen at compile time. Any build not for iOS, a desktop one included, reports itself as
// Android.
std::string JsonController::Environment() {
#if defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
  return "IOS";
#else
  return "Android";
#endif
}

engine::Task<> JsonController::ParseAnnouncements(std::string url) {
  auto read = co_await CachedRestClient::Get<Announcements>(url, true);
  if (!read) {
    LogNoRecord("ParseAnnouncements", url);
    co_return;
  }
  // Reversed into the store's own list: the record itself stays in the
  // server's order, so a later read of the same record is reversed once only.
  std::vector<std::shared_ptr<Announcement>> list = Present(read->announcements);
  std::reverse(list.begin(), list.end());
  // Replaces the list instead of appending, so a repeated call does not double the announcements.
  announcements = std::move(list);
}

engine::Task<> JsonController::ParsePublications(int page) {
  const std::string url = FormatApiUrl(Endpoint(core::APIConstants::PUBLICATIONS), page);
  auto read = co_await CachedRestClient::Get<Publications>(url, true);
  if (!read) {
    LogNoRecord("ParsePublications", url);
    co_return;
  }
  const auto arrived = Present(read->publications);
  publications.insert(publications.end(), arrived.begin(), arrived.end());
  // Only this page's records get an element; records appended by earlier calls are not handed over
  // again.
  for (const auto& publication : arrived)
    ContentScreens::Current().CreatePublicationElement(publication);
}

engine::Task<> JsonController::ParseOtherApps(int page) {
  const std::string url = FormatApiUrl(Endpoint(core::APIConstants::OTHER_APPS), page) +
                          "&environment=" + Environment();
  auto read = co_await CachedRestClient::Get<OtherApps>(url, true);
  if (!read) {
    LogNoRecord("ParseOtherApps", url);
    co_return;
  }
  const auto arrived = Present(read->other_apps);
  otherApps.insert(otherApps.end(), arrived.begin(), arrived.end());
  for (const auto& app : arrived)
    ContentScreens::Current().CreateAppElement(app);
}

engine::Task<> JsonController::ParseTopics(int page, bool parseFlashCards, bool requestServer) {
  const std::string url = FormatApiUrl(Endpoint(core::APIConstants::TOPICS), page);
  auto read = co_await CachedRestClient::Get<Topics>(url, requestServer);
  if (!read) {
    LogNoRecord("ParseTopics", url);
    co_return;
  }
  // Empties the list only when a load with flash cards follows one without. The later pages of
  // that load find the flag already true and append.
  if (!previousTopicParseState && parseFlashCards) topics.clear();
  const auto arrived = Present(read->topics);
  topics.insert(topics.end(), arrived.begin(), arrived.end());
  storage::DatabaseController& records = database();
  for (const auto& topic : arrived) {
    // Adds a personal entry only for a name that has none, so an existing entry is kept.
    if (!records.GetPersonalTopic(topic->name)) records.AddPersonalTopic(topic->name, false);
  }
  // Set before the next page starts: a page answered from memory runs through
  // at once, and must not clear what the pages before it appended.
  previousTopicParseState = parseFlashCards;
  // An empty page ends the paging even if the total promises more, so a total that is too high
  // cannot make it run forever. A negative total is raised to 0, because as a size_t it would
  // become a huge number.
  if (!arrived.empty() && topics.size() < static_cast<size_t>(std::max(read->total, 0))) {
    ParseTopics(page + 1, parseFlashCards, requestServer);  // runs on; not awaited
    co_return;
  }
  if (!parseFlashCards) co_return;
  // The loop runs over a copy, so it stays valid should the list change while the started loads
  // run.
  const auto all = topics;
  for (const auto& topic : all)
    ParseFlashcards(topic, 0, true);  // runs on; not awaited
}

engine::Task<> JsonController::ParseNotificationAds() {
  const std::string url = Endpoint(core::APIConstants::NOTIFICATION_ADS);
  auto read = co_await CachedRestClient::Get<NotificationAds>(url, true);
  if (!read) {
    LogNoRecord("ParseNotificationAds", url);
    co_return;
  }
  // Assigned, not appended: each successful read replaces the ads of the one before.
  notificationAds = Present(read->notification_ads);
}

// Merges one page of cards into the topic, keyed by id. Held cards 3 and 5 with arriving 5 and 4
// become 3, 4, 5, where 5 is the arriving one.
engine::Task<> JsonController::ParseFlashcards(std::shared_ptr<storage::Topic> topic, int page,
                                               bool spawnNewElement) {
  if (!topic) co_return;
  const std::string url = FormatApiUrl(Endpoint(core::APIConstants::HANDY_FLASH_CARDS), page) +
                          "&topic=" + std::to_string(topic->id);
  auto read = co_await CachedRestClient::Get<HandyFlashCards>(url, true);
  if (!read) {
    LogNoRecord("ParseFlashcards", url);
    co_return;
  }
  auto& cards = topic->flashCards;
  // Nulls must go first, since the comparisons below dereference each held card.
  std::erase(cards, nullptr);
  for (const auto& card : Present(read->handy_flash_cards)) {
    // Drops the older copy before the push, so an id appears once even if the page itself repeats
    // it.
    std::erase_if(cards, [&](const auto& held) { return held->id == card->id; });
    cards.push_back(card);
  }
  std::stable_sort(cards.begin(), cards.end(),
                   [](const auto& a, const auto& b) { return a->id < b->id; });
  // The server's count for the whole topic, which can be larger than the number of cards held so
  // far.
  topic->flashCardCount = read->total;
  if (spawnNewElement) ContentScreens::Current().CreateFlashcardElement(topic, false);
}

engine::Task<> JsonController::ParseLectures(int page) {
  const std::string url = FormatApiUrl(Endpoint(core::APIConstants::LECTURES), page);
  auto read = co_await CachedRestClient::Get<Lectures>(url, true);
  if (!read) {
    LogNoRecord("ParseLectures", url);
    co_return;
  }
  const auto arrived = Present(read->lectures);
  lectures.insert(lectures.end(), arrived.begin(), arrived.end());
  // Stops by the same rule as ParseTopics: an empty page, or as many lectures held as the total
  // names.
  if (!arrived.empty() && lectures.size() < static_cast<size_t>(std::max(read->total, 0))) {
    ParseLectures(page + 1);  // runs on; not awaited
    co_return;
  }
  // A call that started a next page has already returned, so only the one that ends the paging
  // waits for the screen and reports the lectures as done.
  co_await core::Wait::While([] { return !ContentScreens::Current().IsLectureScreenLoaded(); }, {},
                             kScreenPollMs);
  ContentScreens::Current().LectureFetchDone();
}

engine::Task<std::shared_ptr<APINotifications>> JsonController::ParseAPINotifications(int page) {
  const std::string url = FormatApiUrl(Endpoint(core::APIConstants::NOTIFICATIONS), page);
  auto read = co_await CachedRestClient::Get<APINotifications>(url, true);
  if (!read) {
    LogNoRecord("ParseAPINotifications", url);
    co_return nullptr;
  }
  const auto arrived = Present(read->notifications);
  // The ids are gathered first so that one pass over the held list can drop the nulls and the
  // notifications about to be replaced by newer copies.
  std::set<int32_t> arrivingIds;
  for (const auto& notification : arrived)
    arrivingIds.insert(notification->id);
  std::erase_if(apiNotifications, [&](const auto& held) {
    return held == nullptr || arrivingIds.count(held->id) > 0;
  });
  apiNotifications.insert(apiNotifications.end(), arrived.begin(), arrived.end());
  // The record as it was read: unlike apiNotifications, its list may still contain nulls.
  co_return read;
}

// The result is never null. When the read fails, or the first setting is missing or null, the
// caller gets a setting with the asked name and the value NO_CONNECTION_SETTING. Only the failed
// read is logged.
engine::Task<std::shared_ptr<AppSetting>> JsonController::ParseAppSetting(std::string name) {
  const std::string url = Endpoint(core::APIConstants::SETTINGS) + "?name=" + name;
  auto read = co_await CachedRestClient::Get<AppSettings>(url, true);
  if (read && !read->settings.empty() && read->settings.front()) co_return read->settings.front();
  if (!read) LogNoRecord("ParseAppSetting", url);
  auto missing = std::make_shared<AppSetting>();
  missing->name = std::move(name);
  missing->value = std::string(NO_CONNECTION_SETTING);
  co_return missing;
}

// Awaits each file before it starts the next, so the topics are appended in the order of
// BuiltInTopicFiles. A file that fails ends the loop, and the topics loaded before it stay.
engine::Task<> JsonController::ParseTopicsFromDatabase() {
  for (const std::filesystem::path& file : BuiltInTopicFiles()) {
    auto topic = BuiltInCards::MakeTopic(file.stem().string());
    // Holds its own copy of the path, so the job does not depend on the loop variable.
    auto read = [file] { return BuiltInCards::Cards(ReadFile(file)); };
    auto cards = co_await ParseOnWorker(std::move(read));
    if (!cards.value) {
      engine::Log::Error("JsonController.ParseTopicsFromDatabase: " + file.string() +
                         " is not a card list (" + cards.error + "); the built-in topics end here");
      co_return;
    }
    // The cards are set before the topic enters the shared list, so no reader of the list meets a
    // built-in topic still without them.
    topic->flashCards = std::move(*cards.value);
    topics.push_back(topic);
    builtInElementsDue_.push_back(topic);
    // One waiting coroutine is enough: topics that load while it waits join the queue it will
    // empty.
    if (!creatingBuiltInElements_) CreateBuiltInElements();  // runs on; not awaited
  }
}

// Parses on the calling thread, unlike ParseExams and ParseSliders, and adds the unit names found
// in the text to the database before it returns the unit.
std::shared_ptr<storage::TestUnit> JsonController::ParseTestData(std::string_view text) {
  TestText::Result test = TestText::Parse(text);
  storage::DatabaseController& records = storage::DatabaseController::Instance();
  for (const std::string& name : test.unitNames)
    records.AddTestUnitData(name);
  return test.unit;
}

engine::Task<> JsonController::ParseExams(std::string text) {
  // The text moves into the function, which thus owns what it parses while this coroutine is
  // suspended.
  auto read = [text = std::move(text)] { return HandReadBodies::ParseExams(text); };
  auto parsed = co_await ParseOnWorker(std::move(read));
  if (!parsed.value) {
    engine::Log::Error("JsonController.ParseExams: the exams body does not read (" + parsed.error +
                       ")");
    co_return;
  }
  const auto arrived = Present(*parsed.value);
  examDates.insert(examDates.end(), arrived.begin(), arrived.end());
}

engine::Task<> JsonController::ParseSliders(std::string text) {
  // The prefix is fetched here and captured by value, so the job itself does not call
  // APIConstants.
  auto read = [text = std::move(text), prefix = core::APIConstants::SPRITE_PREFIX()] {
    return HandReadBodies::ParseSliders(text, prefix);
  };
  auto parsed = co_await ParseOnWorker(std::move(read));
  if (!parsed.value) {
    engine::Log::Error("JsonController.ParseSliders: the sliders body does not read (" +
                       parsed.error + ")");
    co_return;
  }
  const auto arrived = Present(*parsed.value);
  sliders.insert(sliders.end(), arrived.begin(), arrived.end());
  std::reverse(sliders.begin(), sliders.end());
}

std::vector<std::filesystem::path> JsonController::BuiltInTopicFiles() {
  if (ui::UIController::templates == nullptr) {
    engine::Log::Warning("JsonController: no shipped files to read built-in topics from");
    return {};
  }
  const std::filesystem::path folder =
      ui::UIController::templates->folder() / ADDITIONAL_TOPICS_FOLDER /
      core::AppHelper::ToLowerInvariant(core::AppHelper::GetAppType());
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // With an error code the iterator does not throw: a missing folder gives an empty loop and so an
  // empty list.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file(error) && entry.path().extension() == ".json")
      files.push_back(entry.path());
  }
  if (error) engine::Log::Info("JsonController: no built-in topics in " + folder.string());
  // Directory iteration has no defined order; sorting by file name makes the order of the topics
  // repeatable.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return a.filename().string() < b.filename().string();
  });
  return files;
}

engine::Task<> JsonController::CreateBuiltInElements() {
  // Set before the wait, so that ParseTopicsFromDatabase starts no second waiter meanwhile.
  creatingBuiltInElements_ = true;
  co_await core::Wait::While([] { return !ContentScreens::Current().IsFlashCardsScreenLoaded(); },
                             {}, kScreenPollMs);
  // Cleared once the wait is over, so a topic that loads after the queue is emptied starts a new
  // waiter.
  creatingBuiltInElements_ = false;
  // No suspension from here on: the topics due are handed over in load order.
  while (!builtInElementsDue_.empty()) {
    // Taken out of the queue before the screen gets it, so a topic is handed over once.
    auto topic = std::move(builtInElementsDue_.front());
    builtInElementsDue_.pop_front();
    ContentScreens::Current().CreateFlashcardElement(topic, true);
  }
}

void JsonController::LogNoRecord(std::string_view step, const std::string& url) {
  engine::Log::Error("JsonController." + std::string(step) + ": nothing read from " + url);
}

void JsonController::RegisterClass() {
  engine::ClassRegistry::Register<JsonController>("JsonController");
}

}  // namespace content
