// The content store's typed reads against a loopback content server: their
// addresses and paging, the chained topic and lecture pages with their stop,
// the merge rules of cards and notifications, the clearing rule of topics,
// the settings texts, and the built-in topics.

#include "content/JsonController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <numeric>

#include "content/BuiltInCards.h"
#include "content/ContentApiTest.h"
#include "content/JsonError.h"

namespace content {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Json = nlohmann::json;

// A topics page of `ids` ("Konu <id>") with the server's `total`.
std::string TopicsPage(const std::vector<int>& ids, int total) {
  // "topics" starts as an array, so an empty `ids` still gives a readable page with no entries.
  // `total` is free of the count of `ids`, which lets a test promise more topics than its pages
  // bring.
  Json page = {{"topics", Json::array()}, {"total", total}};
  for (int id : ids)
    page["topics"].push_back({{"id", id}, {"name", "Konu " + std::to_string(id)}});
  return page.dump();
}

// A card page of (id, text) pairs with the server's `total`.
std::string CardsPage(const std::vector<std::pair<int, std::string>>& cards, int total) {
  // Here too `total` need not match the cards given: one card with a total of 3 shows whether a
  // count was taken from the page or from the list.
  Json page = {{"handy_flash_cards", Json::array()}, {"total", total}};
  for (const auto& [id, text] : cards)
    page["handy_flash_cards"].push_back({{"id", id}, {"text", text}});
  return page.dump();
}

// Gives `count` lectures with consecutive ids from `firstId`: (21, 5, 25) holds ids 21 to 25. A
// count of 0 gives an empty page that still carries `total`.
std::string LecturesPage(int firstId, int count, int total) {
  Json page = {{"lectures", Json::array()}, {"total", total}};
  for (int id = firstId; id < firstId + count; ++id)
    page["lectures"].push_back({{"id", id}, {"lecture_name", "Ders " + std::to_string(id)}});
  return page.dump();
}

// `offset` counts entries, not pages, so page 2 is passed as 40. Routes and request counts compare
// the whole text, so offset must stay ahead of topic in the query.
std::string CardsTarget(int topicId, int offset = 0) {
  return "/api/handy_flash_cards/?offset=" + std::to_string(offset) +
         "&topic=" + std::to_string(topicId);
}

// Keeps the order of the records, so an ElementsAre on the result checks order as well as content.
// Works for any record type with a `name`.
template <class T>
std::vector<std::string> Names(const std::vector<std::shared_ptr<T>>& records) {
  std::vector<std::string> names;
  for (const auto& record : records)
    names.push_back(record->name);
  return names;
}

// The ids come out in list order, unsorted, so that the tests can see whether the merge itself
// kept the cards sorted.
std::vector<int32_t> CardIds(const storage::Topic& topic) {
  std::vector<int32_t> ids;
  for (const auto& card : topic.flashCards)
    ids.push_back(card->id);
  return ids;
}

// Sets no more than id and name; the card list starts empty. Also used with id 0 to stand for a
// personal category that is already held.
std::shared_ptr<storage::Topic> ServerTopic(int32_t id, const std::string& name) {
  auto topic = std::make_shared<storage::Topic>();
  topic->id = id;
  topic->name = name;
  return topic;
}

using JsonControllerTest = ContentApiTest;

// Pins the exact address of each read, with 20 entries to a page: page 3 asks for offset 60, page
// 4 for offset 80.
TEST_F(JsonControllerTest, EachReadAsksItsEndpointWithItsPage) {
  auto topic = ServerTopic(12, "Konu 12");
  // The function type drops the task a read returns; the read runs on as a task of the controller.
  // That is why the test waits on the request count and not on a result.
  struct Case {
    std::function<void()> read;
    std::string target;
  };
  const std::vector<Case> cases = {
      {[&] { json->ParsePublications(0); }, "/api/publications/?offset=0"},
      {[&] { json->ParsePublications(3); }, "/api/publications/?offset=60"},
      {[&] { json->ParseOtherApps(1); }, "/api/other_apps/?offset=20&environment=Android"},
      {[&] { json->ParseFlashcards(topic, 2, false); }, CardsTarget(12, 40)},
      {[&] { json->ParseTopics(2, false, true); }, "/api/topics/?offset=40"},
      {[&] { json->ParseLectures(1); }, "/api/lectures/?offset=20"},
      {[&] { json->ParseAPINotifications(4); }, "/api/notifications/?offset=80"},
      {[&] { json->ParseNotificationAds(); }, "/api/notification_ads/"},
      {[&] { json->ParseAppSetting("company_email"); }, "/api/settings/?name=company_email"},
      {[&] { parser->ParseAnnouncements(); }, "/api/announcements/"},
      {[&] { parser->ParseLectures(); }, "/api/lectures/?offset=0"},
      {[&] { parser->ParseTopics(false, true); }, "/api/topics/?offset=0"},
  };
  // Nothing is routed: each read ends with no record after both paths asked.
  for (const Case& each : cases) {
    // One read at a time, and each case has a target of its own, so the two requests counted
    // belong to the read just started.
    each.read();
    RunUntil([&] { return CountOf(each.target) == 2; });
  }
  // Twelve cases with two requests each make 24. One more would mean that a failed topic or
  // lecture page had gone on to the next page or to card reads.
  EXPECT_EQ(Targets().size(), 2 * cases.size());
  EXPECT_TRUE(json->publications.empty());
  EXPECT_TRUE(json->topics.empty());
  EXPECT_TRUE(topic->flashCards.empty());
}

// The second page must follow the first in the list, and each record must reach the screen in that
// same order.
TEST_F(JsonControllerTest, PagesOfPublicationsAndAppsAreAppendedAndEachNewEntryGetsAnElement) {
  Route("/api/publications/?offset=0",
        {.body = R"({"publications": [{"id": 1, "name": "TYT Soru Bankası"},
                                       {"id": 2, "name": "AYT Matematik"}]})"});
  Route("/api/publications/?offset=20",
        {.body = R"({"publications": [{"id": 3, "name": "YKS Deneme Seti"}]})"});
  Route("/api/other_apps/?offset=0&environment=Android",
        {.body = R"({"other_apps": [{"id": 7, "name": "Pusulam KPSS"}]})"});
  // Page 0 is finished before page 1 starts. Reads may run side by side, and the order of the list
  // would then depend on which answer came first.
  auto first = json->ParsePublications(0);
  Finish(first);
  auto second = json->ParsePublications(1);
  Finish(second);
  auto apps = json->ParseOtherApps(0);
  Finish(apps);

  EXPECT_THAT(Names(json->publications),
              ElementsAre("TYT Soru Bankası", "AYT Matematik", "YKS Deneme Seti"));
  // Shared pointers compare by address, so this asks that the screen got the very records held in
  // the store, not equal ones.
  EXPECT_EQ(screens.publicationElements, json->publications);
  EXPECT_THAT(Names(json->otherApps), ElementsAre("Pusulam KPSS"));
  EXPECT_EQ(screens.appElements, json->otherApps);
}

// 45 topics make pages of 20, 20 and 5. After the third page the list holds 45, no longer fewer
// than the total, so the chain ends and the card reads begin.
TEST_F(JsonControllerTest, TopicPagesChainUntilTotalAndTheCardReadsStartAfterTheLastPage) {
  std::vector<int> ids;
  for (int id = 1; id <= 45; ++id) {
    ids.push_back(id);
    // One card per topic but a total of 3: the flashCardCount checked below can come from the
    // page's total alone, not from the number of cards held.
    Route(CardsTarget(id), {.body = CardsPage({{id * 10, "kart"}}, 3)});
  }
  Route("/api/topics/?offset=0", {.body = TopicsPage({ids.begin(), ids.begin() + 20}, 45)});
  Route("/api/topics/?offset=20", {.body = TopicsPage({ids.begin() + 20, ids.begin() + 40}, 45)});
  Route("/api/topics/?offset=40", {.body = TopicsPage({ids.begin() + 40, ids.end()}, 45)});

  parser->ParseTopics(true, true);
  // A topic's element is asked for by its card read, so 45 elements mean that the card reads of
  // all 45 topics have come through.
  RunUntil([&] { return screens.flashcardElements.size() == 45; });

  ASSERT_EQ(json->topics.size(), 45u);
  for (size_t i = 0; i < 45; ++i) {
    EXPECT_EQ(json->topics[i]->id, ids[i]);
    EXPECT_EQ(json->topics[i]->flashCardCount, 3);
  }
  // Requests are compared by their place in the order of arrival: the pages one after another, and
  // each card read after the last of them.
  const int lastPage = IndexOf("/api/topics/?offset=40");
  EXPECT_LT(IndexOf("/api/topics/?offset=0"), IndexOf("/api/topics/?offset=20"));
  EXPECT_LT(IndexOf("/api/topics/?offset=20"), lastPage);
  for (int id : ids)
    EXPECT_GT(IndexOf(CardsTarget(id)), lastPage) << "cards of topic " << id;
  EXPECT_EQ(Targets().size(), 3u + 45u);  // each page asked once, no page 3
  for (const auto& element : screens.flashcardElements)
    EXPECT_FALSE(element.isPersonal);
  EXPECT_TRUE(json->previousTopicParseState);
}

// The list holds 2 of the promised 50, so the total alone would keep the chain going. The empty
// page at offset 20 has to stop it, and the cards of the two topics are still read.
TEST_F(JsonControllerTest, ATopicPageWithoutEntriesEndsThePagingBeforeTotal) {
  Route("/api/topics/?offset=0", {.body = TopicsPage({1, 2}, 50)});
  Route("/api/topics/?offset=20", {.body = TopicsPage({}, 50)});
  Route(CardsTarget(1), {.body = CardsPage({{5, "a"}}, 1)});
  Route(CardsTarget(2), {.body = CardsPage({{6, "b"}}, 1)});
  parser->ParseTopics(true, true);
  // The card reads start only once the paging has ended.
  RunUntil([&] { return screens.flashcardElements.size() == 2; });
  EXPECT_EQ(CountOf("/api/topics/?offset=40"), 0);
  EXPECT_EQ(json->topics.size(), 2u);
}

// Three reads in a row: without cards (appends), with cards (clears, then appends), with cards
// again (appends). The clearing hangs on previousTopicParseState, which the first read leaves
// false and the second sets.
TEST_F(JsonControllerTest, AReadWithCardsAfterOneWithoutClearsTopicsAndTwoInARowDoNot) {
  Route("/api/topics/?offset=0", {.body = TopicsPage({1, 2}, 2)});
  auto builtIn = BuiltInCards::MakeTopic("Matematik Formülleri");
  json->topics.push_back(builtIn);
  // "Konu 1" already has its personal category, so the reads may add one for "Konu 2" and no
  // second one for "Konu 1".
  records->personalTopics.push_back(ServerTopic(0, "Konu 1"));

  json->ParseTopics(0, false, true);
  // One built-in topic plus the two of the page make 3; a read without cards clears nothing.
  RunUntil([&] { return json->topics.size() == 3; });
  EXPECT_THAT(Names(json->topics), ElementsAre("Matematik Formülleri", "Konu 1", "Konu 2"));
  EXPECT_FALSE(json->previousTopicParseState);

  json->ParseTopics(0, true, true);  // clears, the built-in topic too
  // The list shrinks from 3 to 2 here, and the flag, false after the read before, turning true is
  // what shows that this read has run.
  RunUntil([&] { return json->previousTopicParseState; });
  EXPECT_THAT(Names(json->topics), ElementsAre("Konu 1", "Konu 2"));

  json->ParseTopics(0, true, true);  // appends, without a duplicate check
  // 2 held plus 2 arriving make 4. Had this read cleared as well, the list would stay at 2 and the
  // wait would not end.
  RunUntil([&] { return json->topics.size() == 4; });
  EXPECT_THAT(Names(json->topics), ElementsAre("Konu 1", "Konu 2", "Konu 1", "Konu 2"));

  // Every topic name has one personal category; the new ones are not saved.
  EXPECT_THAT(Names(records->personalTopics), ElementsAre("Konu 1", "Konu 2"));
  // The category made for "Konu 2" has the id that its own GetUniqueId gives; nothing is taken
  // over from the server's topic id.
  EXPECT_EQ(records->personalTopics[1]->id, records->personalTopics[1]->GetUniqueId(true));
  EXPECT_EQ(store.writes.count(std::string(storage::DBConstants::PERSONAL_TOPICS)), 0u);
  EXPECT_EQ(CountOf("/api/topics/?offset=0"), 1);  // later reads come from this run's copy
}

// The flag must be updated before the next page is asked for. If page 1 still saw the old state,
// it would clear the 20 topics of page 0 and leave just ids 21 to 25.
TEST_F(JsonControllerTest, AChainOfPagesHeldInMemoryIsClearedBeforeItsFirstPageOnly) {
  std::vector<int> ids(25);
  std::iota(ids.begin(), ids.end(), 1);
  Route("/api/topics/?offset=0", {.body = TopicsPage({ids.begin(), ids.begin() + 20}, 25)});
  Route("/api/topics/?offset=20", {.body = TopicsPage({ids.begin() + 20, ids.end()}, 25)});
  json->ParseTopics(0, false, true);
  // Both pages read and held by the cache, so the next read of each is
  // answered at once, the chain running through within one call.
  RunUntil([&] { return json->topics.size() == 25 && cache->loadedURLs.size() == 2; });

  auto withCards = json->ParseTopics(0, true, true);
  // Done as soon as the call returns: with both pages in memory no step had to wait, which is the
  // case where the pages follow each other without a frame between them.
  EXPECT_TRUE(withCards.IsDone());
  ASSERT_EQ(json->topics.size(), 25u);
  EXPECT_EQ(json->topics.front()->id, 1);
  EXPECT_EQ(json->topics.back()->id, 25);
}

// Held ids 5 and 1 meet a page of 3 and 5, giving 1, 3, 5; the next page of 2 and 3 gives 1, 2, 3,
// 5. On a shared id the arriving text wins.
TEST_F(JsonControllerTest, ACardPageReplacesHeldCardsByIdAndKeepsTheListSortedById) {
  auto topic = ServerTopic(7, "Paragrafta Anlam");
  for (auto [id, text] : {std::pair{5, "eski"}, std::pair{1, "bir"}}) {
    auto card = std::make_shared<storage::FlashCard>();
    card->id = id;
    card->text = text;
    // The cards go in as 5, then 1, out of order on purpose, so the sorted result below has to
    // come from the merge.
    topic->flashCards.push_back(card);
  }
  Route(CardsTarget(7, 0), {.body = CardsPage({{3, "üç"}, {5, "yeni"}}, 9)});
  Route(CardsTarget(7, 20), {.body = CardsPage({{2, "iki"}, {3, "yine üç"}}, 9)});

  auto first = json->ParseFlashcards(topic, 0, true);
  Finish(first);
  EXPECT_THAT(CardIds(*topic), ElementsAre(1, 3, 5));
  // Index 2 is card 5, whose held text "eski" the page replaced.
  EXPECT_EQ(topic->flashCards[2]->text, "yeni");
  // The page's total is stored as it came, though the topic holds 3 cards at this point.
  EXPECT_EQ(topic->flashCardCount, 9);
  ASSERT_EQ(screens.flashcardElements.size(), 1u);
  EXPECT_EQ(screens.flashcardElements[0].topic, topic);
  EXPECT_FALSE(screens.flashcardElements[0].isPersonal);

  auto second = json->ParseFlashcards(topic, 1, false);
  Finish(second);
  EXPECT_THAT(CardIds(*topic), ElementsAre(1, 2, 3, 5));
  // After the second page index 2 is card 3, which the first page brought and this one replaced.
  EXPECT_EQ(topic->flashCards[2]->text, "yine üç");
  EXPECT_EQ(screens.flashcardElements.size(), 1u);  // no new element asked for
}

// Held 1, 2, 3 and arriving 2, 4 give 1, 3, 2, 4: the old 2 is taken out and the new one goes in
// with its page, so the list is not kept in id order.
TEST_F(JsonControllerTest, ANotificationPageMovesRepeatedIdsToTheEndWithTheirNewContents) {
  for (int id : {1, 2, 3}) {
    auto held = std::make_shared<APINotification>();
    held->id = id;
    held->title = "eski";
    json->apiNotifications.push_back(held);
  }
  Route("/api/notifications/?offset=0",
        {.body = R"({"notifications": [{"id": 2, "title": "yeni"}, {"id": 4, "title": "dört"}],
                     "total": 4})"});
  auto read = json->ParseAPINotifications(0);
  const auto page = Finish(read);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->notifications.size(), 2u);
  using Entry = std::pair<int, std::string>;
  // Id and title are compared as pairs, so a moved entry that kept its old title would fail too.
  std::vector<Entry> merged;
  for (const auto& notification : json->apiNotifications)
    merged.emplace_back(notification->id, notification->title);
  EXPECT_THAT(merged,
              ElementsAre(Entry{1, "eski"}, Entry{3, "eski"}, Entry{2, "yeni"}, Entry{4, "dört"}));

  // Page 1 asks for offset 20. A read without a record completes with null and leaves the four
  // merged entries alone.
  auto missing = json->ParseAPINotifications(1);  // not routed
  EXPECT_EQ(Finish(missing), nullptr);
  EXPECT_EQ(json->apiNotifications.size(), 4u);
}

// Two ways to have no text lead to the same fallback: a server that answers with an empty list and
// a server that does not answer.
TEST_F(JsonControllerTest, ASettingsTextIsTheFirstOfItsNameOrTheNoConnectionText) {
  Route("/api/settings/?name=company_email",
        {.body = R"({"settings": [{"name": "company_email", "value": "iletisim@pusulam.com"}]})"});
  Route("/api/settings/?name=unknown_name", {.body = R"({"settings": []})"});
  struct Case {
    std::string name;
    std::string value;
  };
  const std::vector<Case> cases = {
      {"company_email", "iletisim@pusulam.com"},
      {"unknown_name", "İnternet bağlantınız yok."},
      {"about_app", "İnternet bağlantınız yok."},  // the server does not answer it
  };
  for (const Case& each : cases) {
    auto read = json->ParseAppSetting(each.name);
    const auto setting = Finish(read);
    ASSERT_NE(setting, nullptr) << each.name;
    // The fallback carries the name that was asked for, so callers get a setting with name and
    // value in either case and no null.
    EXPECT_EQ(setting->name, each.name);
    EXPECT_EQ(setting->value, each.value) << each.name;
  }
}

// The two pages bring 20 and 5 lectures, which meets the total of 25. The end of the paging alone
// does not tell the screen; the read then polls until the screen is loaded.
TEST_F(JsonControllerTest, LecturePagesChainAndTheScreenIsToldOnceItIsLoaded) {
  Route("/api/lectures/?offset=0", {.body = LecturesPage(1, 20, 25)});
  Route("/api/lectures/?offset=20", {.body = LecturesPage(21, 5, 25)});
  parser->ParseLectures();
  RunUntil([&] { return json->lectures.size() == 25; });
  loop.Frames(60);  // a second without the lecture screen
  EXPECT_EQ(screens.lectureFetchDoneCount, 0);

  // The waiting read checks every 200 ms, so the call comes some frames after this line, not at
  // once.
  screens.lectureScreenLoaded = true;
  RunUntil([&] { return screens.lectureFetchDoneCount == 1; });
  EXPECT_EQ(json->lectures.front()->id, 1);
  EXPECT_EQ(json->lectures.back()->id, 25);
  EXPECT_EQ(Targets().size(), 2u);
}

// The screen counts as loaded from the start, so the done call marks the end of the paging.
// Waiting for it makes the later check for a request at offset 40 meaningful.
TEST_F(JsonControllerTest, ALecturePageWithoutEntriesEndsThePagingBeforeTotal) {
  screens.lectureScreenLoaded = true;
  Route("/api/lectures/?offset=0", {.body = LecturesPage(1, 20, 50)});
  Route("/api/lectures/?offset=20", {.body = LecturesPage(21, 0, 50)});
  parser->ParseLectures();
  RunUntil([&] { return screens.lectureFetchDoneCount == 1; });
  EXPECT_EQ(json->lectures.size(), 20u);
  EXPECT_EQ(CountOf("/api/lectures/?offset=40"), 0);
}

TEST_F(JsonControllerTest, AnnouncementsComeLastFirstAndAdvertsReplaceTheList) {
  Route("/api/announcements/",
        {.body = R"({"announcements": [{"text": "bir"}, {"text": "iki"}, {"text": "üç"}],
                     "total": 3})"});
  Route("/api/notification_ads/",
        {.body = R"({"total": 2, "notification_ads": [{"id": 8, "name": "Yeni kitap"},
                                                       {"id": 9, "name": "Kampanya"}]})"});
  // An entry that the read has to drop. If adverts were appended, the list would go from 1 to 3
  // and the wait for exactly 2 would not end.
  json->notificationAds.push_back(std::make_shared<NotificationAd>());
  parser->ParseAnnouncements();
  parser->ParseNotificationAds();
  RunUntil([&] { return json->announcements.size() == 3 && json->notificationAds.size() == 2; });
  std::vector<std::string> texts;
  for (const auto& announcement : json->announcements)
    texts.push_back(announcement->text);
  EXPECT_THAT(texts, ElementsAre("üç", "iki", "bir"));
  EXPECT_THAT(Names(json->notificationAds), ElementsAre("Yeni kitap", "Kampanya"));
}

// The content store is made by each test, once its files are written.
// A test text of questions given as (unit name, answer letter).
std::string TestTextOf(const std::vector<std::pair<std::string, std::string>>& questions) {
  Json text = Json::array();
  for (const auto& [unit, answer] : questions) {
    // option_a ends in a line break that the parsed answer is expected to have lost. Answer
    // letters are passed on as given, in either case.
    text.push_back({{"unit_name", unit},
                    {"question", "Soru"},
                    {"answer", answer},
                    {"option_a", "a\n"},
                    {"option_b", "b"},
                    {"option_c", "c"},
                    {"option_d", "d"},
                    {"option_e", "e"}});
  }
  return text.dump();
}

// Lists the records in the order they were made, repeats included, so a second flag for the same
// unit would show.
std::vector<std::string> SolvedFlagNames(const storage::DatabaseController& records) {
  std::vector<std::string> names;
  for (const auto& data : records.testUnitDatas)
    names.push_back(data->name);
  return names;
}

// Of the units "Türev" (one question) and "İntegral" (two), the last is returned, yet both get a
// flag. "İntegral" occurs twice and still gets one record.
TEST_F(JsonControllerTest, ATestTextGivesItsLastUnitAndASolvedFlagForEveryUnitName) {
  auto unit =
      json->ParseTestData(TestTextOf({{"Türev", "a"}, {"İntegral", "B"}, {"İntegral", "e"}}));
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->name, "İntegral");
  ASSERT_EQ(unit->questions.size(), 2u);
  EXPECT_EQ(unit->questions[1]->correctAnswer, storage::QuestionAnswer::E);
  EXPECT_EQ(unit->questions[0]->answers.at(storage::QuestionAnswer::A), "a");
  EXPECT_THAT(SolvedFlagNames(*records), ElementsAre("Türev", "İntegral"));
  EXPECT_FALSE(records->GetTestUnitData("İntegral")->isSolved);

  // A list without questions reads well but has no last unit, so the result is null and not an
  // exception.
  EXPECT_EQ(json->ParseTestData("[]"), nullptr);
}

// A text is read to its end before the first flag is made, so a late error leaves no records
// behind.
TEST_F(JsonControllerTest, ATestTextThatDoesNotReadMakesNoSolvedFlag) {
  // The first text has a good question for "Türev" ahead of one with the answer "F", so it would
  // leave a flag if records were made along the way. The second is cut off, and the third is valid
  // JSON but no list.
  for (const std::string& text : {TestTextOf({{"Türev", "a"}, {"Limit", "F"}}),
                                  std::string("{\"unit_name\": 1"), std::string("42")}) {
    EXPECT_THROW(json->ParseTestData(text), JsonError) << text;
  }
  EXPECT_TRUE(records->testUnitDatas.empty());
}

class BuiltInTopicsTest : public ContentApiTest {
 protected:
  // Does nothing, because the store starts reading the built-in files as soon as it awakes. Each
  // test first ships its files and then calls MakeContentStore; a file shipped later could be
  // missed.
  void SetUp() override {}

  // "word" becomes the card's text and "source" its source, the same for every card.
  static std::string CardList(const std::vector<std::string>& words) {
    Json list = Json::array();
    for (const auto& word : words)
      list.push_back({{"word", word}, {"source", "Kaynak"}});
    return list.dump();
  }
};

TEST_F(BuiltInTopicsTest,
       EachCardFileIsATopicInFileNameOrderAndGetsItsElementOnceTheScreenIsLoaded) {
  // Written out of order; listed by the bytes of their names.
  ShipTopicFile("Çevre.json", CardList({"Ekosistem", "Besin zinciri"}));
  ShipTopicFile("Zaman.json", CardList({"Saat"}));
  ShipTopicFile("ağaç.json", CardList({"Kök", "Gövde", "Yaprak"}));
  // The extension decides: a file that is not .json is passed over and does not end the load as a
  // broken card list would.
  ShipTopicFile("notlar.txt", "not a card list");
  MakeContentStore();
  // All three topics are in the list while the flash card screen is still not loaded; reading the
  // files does not wait for it.
  RunUntil([&] { return json->topics.size() == 3; });

  // In UTF-8 "Z" is byte 5A, "a" is 61 and "Ç" starts with C3, which gives this order. Sorting by
  // the Turkish alphabet would put "Çevre" before "Zaman".
  EXPECT_THAT(Names(json->topics), ElementsAre("Zaman", "ağaç", "Çevre"));
  const storage::Topic& tree = *json->topics[1];
  EXPECT_TRUE(tree.fromDatabase);
  // Topic and card ids are drawn from their names and texts, so the same text gives the same id
  // again.
  EXPECT_EQ(tree.id, BuiltInCards::DrawId("ağaç"));
  ASSERT_EQ(tree.flashCards.size(), 3u);
  EXPECT_EQ(tree.flashCards[2]->text, "Yaprak");
  EXPECT_EQ(tree.flashCards[2]->source, "Kaynak");
  EXPECT_EQ(tree.flashCards[2]->id, BuiltInCards::DrawId("Yaprak"));

  loop.Frames(60);  // a second without the flash card screen
  EXPECT_TRUE(screens.flashcardElements.empty());
  screens.flashCardsScreenLoaded = true;
  RunUntil([&] { return screens.flashcardElements.size() == 3; });
  for (size_t i = 0; i < 3; ++i) {
    // The elements come in load order and point to the topics held in the store. isPersonal is
    // true here, while the topics from the server are shown with false.
    EXPECT_EQ(screens.flashcardElements[i].topic, json->topics[i]);
    EXPECT_TRUE(screens.flashcardElements[i].isPersonal);
  }
  EXPECT_TRUE(Targets().empty());  // built-in topics need no server
}

// In name order a.json loads, b.json fails and c.json is not reached, although it is a good card
// list.
TEST_F(BuiltInTopicsTest, AFileThatIsNotACardListEndsTheLoadThereAndKeepsTheTopicsBefore) {
  screens.flashCardsScreenLoaded = true;
  ShipTopicFile("a.json", CardList({"bir"}));
  // Valid JSON, but the word is a number where a text is needed, which is enough to make the file
  // no card list.
  ShipTopicFile("b.json", R"([{"word": 5}])");
  ShipTopicFile("c.json", CardList({"üç"}));
  MakeContentStore();
  RunUntil([&] { return log.Count(engine::LogLevel::Error, "b.json") == 1; });
  // Extra frames after the error line, so that a load which wrongly went on to c.json would have
  // time to show up in `topics`.
  loop.Frames(30);
  EXPECT_THAT(Names(json->topics), ElementsAre("a"));
  // The topic read before the bad file keeps its place and still gets its category element.
  ASSERT_EQ(screens.flashcardElements.size(), 1u);
}

}  // namespace
}  // namespace content
