#pragma once
// JsonController: the content store, the lists of records read from the
// content server for the run, and the typed reads that fill them. Each read
// builds its URL from APIConstants::URL() and an endpoint path, reads the
// record through CachedRestClient (a stored copy at once, refreshed in the
// background), merges what arrived into its list and tells the screen that
// lists it (ContentScreens). It also loads the flash card topics that ship
// with the app, once, when the store is created.
//
// Paged reads ask for page p with the query offset = p × ELEMENTS_PER_PAGE.
// Topics and lectures chain themselves page after page while their list holds
// fewer entries than the server's `total`, and stop at a page that brings no
// entries (so a server whose pages end before `total` is not asked without
// end). The reads return at once, each running on as a task of the
// controller; several may run at the same time.
//
// One controller in the scene for the whole run (Singleton); the lists start
// empty and are emptied only by the topic read's clearing rule. Main thread
// only: the lists and previousTopicParseState change on the main thread;
// bodies and built-in card files are parsed on TaskController's workers.
// REQUIRES: a DatabaseController in the scene for the topic and free test
// reads (personal categories, solved flags).
// Failure: a read that yields no record ends there: its list stays as it was,
// no screen is told, an error line names the step and URL, nothing is shown.
// A settings text that cannot be had reads "İnternet bağlantınız yok.". A
// built-in file that is not a card list ends the built-in load at that file.

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/APINotification.h"
#include "content/APINotifications.h"
#include "content/Announcement.h"
#include "content/App.h"
#include "content/AppSetting.h"
#include "content/ExamDate.h"
#include "content/Lecture.h"
#include "content/NotificationAd.h"
#include "content/Publication.h"
#include "content/SliderData.h"
#include "core/Singleton.h"
#include "engine/Task.h"
#include "storage/TestUnit.h"
#include "storage/Topic.h"

namespace content {

class JsonController : public core::Singleton<JsonController> {
 public:
  // The content store. Filled by, and read by:
  std::vector<std::shared_ptr<storage::TestUnit>> testUnits;     // free tests, page by page
  std::vector<std::shared_ptr<ExamDate>> examDates;              // exams; the exam countdown
  std::vector<std::shared_ptr<SliderData>> sliders;              // sliders, the whole list reversed
  std::vector<std::shared_ptr<Announcement>> announcements;      // replaced whole, last first
  std::vector<std::shared_ptr<Publication>> publications;        // page by page
  std::vector<std::shared_ptr<App>> otherApps;                   // page by page
  std::vector<std::shared_ptr<storage::Topic>> topics;           // server and built-in topics
  std::vector<std::shared_ptr<NotificationAd>> notificationAds;  // replaced whole
  std::vector<std::shared_ptr<Lecture>> lectures;                // page by page
  std::vector<std::shared_ptr<APINotification>> apiNotifications;  // merged by id
  // Whether the last topic read also loaded flash cards.
  bool previousTopicParseState = false;

  // The value of a settings text that cannot be had.
  static constexpr std::string_view NO_CONNECTION_SETTING = "İnternet bağlantınız yok.";
  // Where the built-in card list files lie, under the folder of the layout
  // templates: "additionalTopics/{lower-case app type}/".
  static constexpr std::string_view ADDITIONAL_TOPICS_FOLDER = "additionalTopics";

  // Registers, then starts ParseTopicsFromDatabase.
  void Awake() override;

  // "{url}?offset={page × ELEMENTS_PER_PAGE}".
  static std::string FormatApiUrl(const std::string& url, int page);
  // The `environment` of the other apps read: "IOS" in an iOS build, else
  // "Android" (Android and desktop development builds).
  static std::string Environment();

  // announcements = the list read from `url`, its last entry first.
  engine::Task<> ParseAnnouncements(std::string url);
  // Appends the page's entries and creates an element for each, in order.
  engine::Task<> ParsePublications(int page);
  engine::Task<> ParseOtherApps(int page);
  // One page of topics: with `parseFlashCards` after a read without cards,
  // `topics` is cleared first (built-in topics too); the page's topics are
  // appended (no duplicate check) and each name gets a personal category
  // (not saved); then the next page is read while `topics` holds fewer than
  // `total` and the page brought entries, and after the last page, with
  // `parseFlashCards`, the first card page of every topic in `topics`.
  // `requestServer` false: a stored copy is used without asking the server.
  engine::Task<> ParseTopics(int page, bool parseFlashCards, bool requestServer);
  // notificationAds = the list read.
  engine::Task<> ParseNotificationAds();
  // One page of `topic`'s cards merged into topic.flashCards by id (an
  // arriving card replaces the held one of its id), kept sorted by id;
  // topic.flashCardCount = the page's total; with `spawnNewElement` the
  // topic's category element is created.
  engine::Task<> ParseFlashcards(std::shared_ptr<storage::Topic> topic, int page,
                                 bool spawnNewElement);
  // Appends the page's lectures; after the last page waits until the lecture
  // screen is loaded (every 200 ms) and tells it.
  engine::Task<> ParseLectures(int page);
  // Merges the page into apiNotifications (a held entry of an arriving id is
  // removed, the arriving entries appended in page order) and completes with
  // the page, or none.
  engine::Task<std::shared_ptr<APINotifications>> ParseAPINotifications(int page);
  // The first settings text of that name, or one holding NO_CONNECTION_SETTING.
  // `name` goes into the query as it is.
  engine::Task<std::shared_ptr<AppSetting>> ParseAppSetting(std::string name);
  // The built-in topics: one per card list file of the theme's folder, in
  // file name order (byte order, the same on every platform), each named by
  // its file without extension and appended to `topics` once its cards are
  // read on a worker. Each gets its category element once the flash card
  // screen is loaded (checked every 200 ms); the next file is read meanwhile,
  // so every built-in topic is in `topics` without waiting for the screen.
  engine::Task<> ParseTopicsFromDatabase();

  // A test text (a free test entry's "json" or a notification's "test") as
  // its last unit; none when it holds no question. Every unit name met gets
  // its solved-flag record (DatabaseController.AddTestUnitData). Parsed on the
  // calling thread: these texts are one test long. Throws JsonError for a text
  // that does not read (see TestText), before any record is made.
  std::shared_ptr<storage::TestUnit> ParseTestData(std::string_view text);

  // The exams body: appends its exams to examDates.
  engine::Task<> ParseExams(std::string text);
  // The sliders body: appends its slides to sliders, then reverses the list.
  engine::Task<> ParseSliders(std::string text);

  static void RegisterClass();

 private:
  // The built-in card list files of the current theme, in name order.
  static std::vector<std::filesystem::path> BuiltInTopicFiles();
  // Creates the category elements of builtInElementsDue_ once the flash card
  // screen is loaded.
  engine::Task<> CreateBuiltInElements();
  static void LogNoRecord(std::string_view step, const std::string& url);

  // Built-in topics waiting for the flash card screen, in load order.
  std::deque<std::shared_ptr<storage::Topic>> builtInElementsDue_;
  bool creatingBuiltInElements_ = false;
};

}  // namespace content
