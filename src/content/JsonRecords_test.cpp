/*
 * Runs ParseJson and FillJson on the app's own record types, so a changed field list can fail here
 * just as a changed reader can. The first group reads whole pages; the later ones take up key
 * matching, filling in place, and the accepted and refused values of the field types. Bodies of
 * the wrong shape are parameters of one test, which compares the path in the error message.
 * Expected dates are computed from a day count instead of by the date parser, so a parser error
 * cannot hide in both sides of a comparison.
 */
#include "content/JsonRecords.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/APINotifications.h"
#include "content/Announcements.h"
#include "content/AppSettings.h"
#include "content/HandyFlashCards.h"
#include "content/Lectures.h"
#include "content/NotificationAds.h"
#include "content/OtherApps.h"
#include "content/Publications.h"
#include "content/Topics.h"
#include "storage/Question.h"

namespace content {
namespace {

using core::DateTime;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// Ticks of a UTC or unspecified calendar time, for the expected dates.
constexpr int64_t kTicksPerSecond = DateTime::kTicksPerSecond;
constexpr int64_t Ticks(int64_t daysSince0001, int64_t seconds) {
  // For 06:30 on 2024-03-17 the sum is 738961 * 86400 + 23400 = 63846253800 seconds. The
  // parameters are int64_t because that is already far beyond 32 bits.
  return (daysSince0001 * 86400 + seconds) * kTicksPerSecond;
}
// 2024-03-17 is day 738961 after 0001-01-01.
constexpr int64_t k20240317 = 738961;

// ---- Every typed body, as the content server sends it ----------------------------------------

TEST(JsonRecordsBodies, Announcements) {
  // The second entry has no id and is still read, since a field without a member is no error.
  const auto page = ParseJson<Announcements>(R"({
    "announcements": [{"id": 1, "text": "TYT denemesi 24 Mart'ta!"}, {"text": "Yeni kitaplar çıktı"}],
    "total": 2})");
  // ASSERT rather than EXPECT: a wrong size ends the test here, before the indexing below could
  // run past the end of the list.
  ASSERT_EQ(page.announcements.size(), 2u);
  EXPECT_EQ(page.announcements[0]->text, "TYT denemesi 24 Mart'ta!");
  // The comparison is byte by byte, so it holds only while this source is saved and compiled as
  // UTF-8.
  EXPECT_EQ(page.announcements[1]->text, "Yeni kitaplar çıktı");
  EXPECT_EQ(page.total, 2);
}

TEST(JsonRecordsBodies, PublicationsAndOtherApps) {
  const auto publications = ParseJson<Publications>(R"({"publications": [
    {"id": 12, "name": "KPSS Tarih Soru Bankası", "link": "https://pusulam.example/kitap/12",
     "photo": "tarih.jpg", "created_at": "2024-01-05T10:00:00Z"}]})");
  ASSERT_EQ(publications.publications.size(), 1u);
  const Publication& book = *publications.publications[0];
  EXPECT_EQ(book.id, 12);
  EXPECT_EQ(book.name, "KPSS Tarih Soru Bankası");
  EXPECT_EQ(book.link, "https://pusulam.example/kitap/12");
  EXPECT_EQ(book.photo, "tarih.jpg");

  const auto apps = ParseJson<OtherApps>(R"({"other_apps": [
    {"id": 3, "name": "Pusulam YDS", "link": "market://details?id=com.pusulam.yds", "photo": "yds.png"},
    {"id": 4, "name": "Pusulam KPSS", "link": "", "photo": ""}]})");
  ASSERT_EQ(apps.other_apps.size(), 2u);
  EXPECT_EQ(apps.other_apps[0]->id, 3);
  // Links are plain texts to the reader: neither the scheme nor the query is interpreted, and the
  // empty link of the second app is accepted.
  EXPECT_EQ(apps.other_apps[0]->link, "market://details?id=com.pusulam.yds");
  EXPECT_EQ(apps.other_apps[1]->name, "Pusulam KPSS");
}

TEST(JsonRecordsBodies, TopicsLeaveTheirLocalFieldsAtTheirStart) {
  const auto page = ParseJson<Topics>(R"({"topics": [{"id": 7, "name": "Osmanlı Tarihi"},
    {"id": 8, "name": "Coğrafya"}], "total": 45})");
  EXPECT_EQ(page.total, 45);
  ASSERT_EQ(page.topics.size(), 2u);
  const storage::Topic& topic = *page.topics[0];
  EXPECT_EQ(topic.id, 7);
  EXPECT_EQ(topic.name, "Osmanlı Tarihi");
  // The body names none of the fields checked from here on. They show what a new Topic starts
  // with, which a reader that touched absent fields would disturb.
  EXPECT_FALSE(topic.fromDatabase);
  EXPECT_TRUE(topic.loadedPages.empty());
  EXPECT_TRUE(topic.flashCards.empty());
  EXPECT_EQ(topic.flashCardCount, 0);
}

TEST(JsonRecordsBodies, HandyFlashCardsWithTheirTopic) {
  // The second card's topic carries an id only, which is enough to make a topic record for it.
  const auto page = ParseJson<HandyFlashCards>(R"({"handy_flash_cards": [
    {"id": 301, "topic": {"id": 7, "name": "Osmanlı Tarihi"}, "text": "İlk Osmanlı parası: Akçe",
     "source": "Orhan Bey dönemi", "image": ""},
    {"id": 302, "topic": {"id": 7}, "text": "Tımar sistemi", "source": "", "image": "timar.png"}],
    "total": 41})");
  EXPECT_EQ(page.total, 41);
  ASSERT_EQ(page.handy_flash_cards.size(), 2u);
  const storage::FlashCard& card = *page.handy_flash_cards[0];
  EXPECT_EQ(card.id, 301);
  ASSERT_NE(card.topic, nullptr);
  EXPECT_EQ(card.topic->id, 7);
  EXPECT_EQ(card.text, "İlk Osmanlı parası: Akçe");
  EXPECT_EQ(card.source, "Orhan Bey dönemi");
  EXPECT_EQ(card.image, "");
  EXPECT_EQ(page.handy_flash_cards[1]->image, "timar.png");
  // Two cards of one topic hold two topic records: each object is its own record.
  EXPECT_NE(page.handy_flash_cards[0]->topic, page.handy_flash_cards[1]->topic);
}

TEST(JsonRecordsBodies, APINotifications) {
  // Covers both forms of date, one with an offset and one without, and null for a text. The `test`
  // member is a text that happens to contain JSON; the reader keeps it as text and does not
  // descend into it.
  const auto page = ParseJson<APINotifications>(R"({"notifications": [
    {"id": 55, "title": "Günün kartı", "bigPicture": "kart55.jpg",
     "date": "2024-03-17T09:30:00+03:00", "context": "Lale Devri 1718-1730", "test": ""},
    {"id": 56, "title": "Mini test", "bigPicture": null, "date": "2024-03-17T12:00:00",
     "context": null, "test": "[{\"unit_name\":\"X\",\"question\":\"?\",\"answer\":\"a\"}]"}],
    "total": 120})");
  EXPECT_EQ(page.total, 120);
  ASSERT_EQ(page.notifications.size(), 2u);
  const APINotification& card = *page.notifications[0];
  EXPECT_EQ(card.id, 55);
  EXPECT_EQ(card.title, "Günün kartı");
  EXPECT_EQ(card.bigPicture, "kart55.jpg");
  // 09:30 at +03:00 is 06:30 UTC, hence 6 * 3600 + 1800 seconds and Kind::Utc.
  EXPECT_EQ(card.date, DateTime(Ticks(k20240317, 6 * 3600 + 1800), DateTime::Kind::Utc));
  EXPECT_EQ(card.context, "Lale Devri 1718-1730");
  EXPECT_EQ(card.type(), APINotification::Type::FlashcardWithBigPicture);
  const APINotification& test = *page.notifications[1];
  EXPECT_EQ(test.bigPicture, "");
  EXPECT_EQ(test.context, "");
  // Without an offset the clock time is kept as written, 12:00, and the kind is Unspecified.
  EXPECT_EQ(test.date, DateTime(Ticks(k20240317, 12 * 3600), DateTime::Kind::Unspecified));
  EXPECT_THAT(test.test, HasSubstr("unit_name"));
  // type() is worked out from the fields just read, so this also checks that null and empty texts
  // lead it to the right case.
  EXPECT_EQ(test.type(), APINotification::Type::Test);
}

TEST(JsonRecordsBodies, NotificationAds) {
  // `total` stands before the list here. Fields look up their members by name, so the order in the
  // body has no effect.
  const auto ads = ParseJson<NotificationAds>(R"({"total": 2, "notification_ads": [
    {"id": 1, "name": "Deneme kampı", "link": "https://pusulam.example/kamp", "photo": "kamp.png",
     "environment": "Android", "enabled": true},
    {"id": 2, "name": "Eski", "link": "", "photo": "", "environment": "IOS", "enabled": false}]})");
  EXPECT_EQ(ads.total, 2);
  ASSERT_EQ(ads.notification_ads.size(), 2u);
  const NotificationAd& ad = *ads.notification_ads[0];
  EXPECT_EQ(ad.id, 1);
  EXPECT_EQ(ad.name, "Deneme kampı");
  EXPECT_EQ(ad.photo, "kamp.png");
  EXPECT_EQ(ad.environment, "Android");
  EXPECT_TRUE(ad.enabled);
  // false is also what a new record holds, so the first ad's true is the check that shows the
  // member is really read.
  EXPECT_FALSE(ads.notification_ads[1]->enabled);
}

TEST(JsonRecordsBodies, LecturesWithCategoryAndInstructor) {
  const auto page = ParseJson<Lectures>(R"({"lectures": [
    {"id": 9, "lecture_name": "Paragraf Taktikleri", "playlist_id": "PLx1y2z3",
     "category": {"id": 2, "name": "Türkçe"}, "instructor": {"name": "Ayşe Öğretmen", "photo": "ayse.jpg"}},
    {"id": 10, "lecture_name": "Limit", "playlist_id": "https://www.youtube.com/playlist?list=PLabc",
     "category": null}], "total": 2})");
  ASSERT_EQ(page.lectures.size(), 2u);
  const Lecture& lecture = *page.lectures[0];
  EXPECT_EQ(lecture.id, 9);
  EXPECT_EQ(lecture.lecture_name, "Paragraf Taktikleri");
  EXPECT_EQ(lecture.playlist_id, "PLx1y2z3");
  ASSERT_NE(lecture.category, nullptr);
  EXPECT_EQ(lecture.category->id, 2);
  EXPECT_EQ(lecture.category->name, "Türkçe");
  ASSERT_NE(lecture.instructor, nullptr);
  EXPECT_EQ(lecture.instructor->name, "Ayşe Öğretmen");
  EXPECT_EQ(lecture.instructor->photo, "ayse.jpg");
  // Two different paths end in nullptr: `category` is an explicit null, which resets the pointer,
  // while `instructor` is missing, so the new record's pointer is never touched.
  EXPECT_EQ(page.lectures[1]->category, nullptr);
  EXPECT_EQ(page.lectures[1]->instructor, nullptr);
  EXPECT_EQ(page.lectures[1]->playlist_id, "https://www.youtube.com/playlist?list=PLabc");
}

TEST(JsonRecordsBodies, AppSettings) {
  const auto found = ParseJson<AppSettings>(
      R"({"settings": [{"name": "about_app", "value": "Pusulam ile çalış.\nBaşar."}]})");
  ASSERT_EQ(found.settings.size(), 1u);
  EXPECT_EQ(found.settings[0]->name, "about_app");
  // Inside the raw string, \n is a JSON escape of two characters; the parser turns it into the
  // single newline expected here.
  EXPECT_EQ(found.settings[0]->value, "Pusulam ile çalış.\nBaşar.");
  EXPECT_TRUE(ParseJson<AppSettings>(R"({"settings": []})").settings.empty());
}

// ---- Key matching ---------------------------------------------------------------------------

TEST(JsonRecordsKeys, CaseIsIgnoredWhenNoKeyMatchesExactly) {
  // Mixes the case at each level, list key, record keys and nested record, because each object is
  // matched on its own.
  const auto page = ParseJson<Lectures>(R"({"LECTURES": [{"ID": 4, "Lecture_Name": "Fizik",
    "PLAYLIST_ID": "PL9", "Category": {"Name": "Fen"}}], "Total": 1})");
  EXPECT_EQ(page.total, 1);
  ASSERT_EQ(page.lectures.size(), 1u);
  EXPECT_EQ(page.lectures[0]->id, 4);
  EXPECT_EQ(page.lectures[0]->lecture_name, "Fizik");
  EXPECT_EQ(page.lectures[0]->playlist_id, "PL9");
  EXPECT_EQ(page.lectures[0]->category->name, "Fen");
}

TEST(JsonRecordsKeys, AnExactKeyWinsOverOneThatDiffersInCase) {
  // In both bodies the other spelling sorts before "name", as capitals have lower byte values. A
  // single scan ignoring case would therefore return "case"; looking for the exact key first is
  // what gives "exact".
  for (const char* body :
       {R"({"Name": "case", "name": "exact"})", R"({"name": "exact", "NAME": "case"})"}) {
    EXPECT_EQ(ParseJson<AppSetting>(body).name, "exact") << body;
  }
}

TEST(JsonRecordsKeys, CaseFoldingIsAsciiOnlyAndKeysMustMatchWhole) {
  // "İD" folds to nothing ASCII; "idx" and "i_d" are other keys.
  const auto topic =
      ParseJson<storage::Topic>(R"({"İD": 1, "idx": 2, "i_d": 3, "nam": "x", "namee": "y"})");
  // The lengths alone rule these keys out: "İD" is three bytes in UTF-8, since İ takes two, and
  // "idx" and "i_d" are three as well, against two for "id". "nam" and "namee" miss the four of
  // "name" by one each way.
  EXPECT_EQ(topic.id, 0);
  EXPECT_EQ(topic.name, "");
}

TEST(JsonRecordsKeys, UnknownKeysAreIgnoredAndMissingOnesKeepTheStart) {
  // `extra` holds nested arrays, objects and a null to show that an unknown member is skipped
  // whole, whatever its shape.
  const auto ad = ParseJson<NotificationAd>(R"({"id": 5, "extra": {"deep": [1, 2, {"x": null}]},
    "link": "https://x"})");
  EXPECT_EQ(ad.id, 5);
  EXPECT_EQ(ad.link, "https://x");
  EXPECT_EQ(ad.name, "");
  EXPECT_FALSE(ad.enabled);
  // An empty object is a valid body and yields a record at its starting values, unlike an empty
  // text, which is not JSON.
  const auto empty = ParseJson<Lectures>("{}");
  EXPECT_TRUE(empty.lectures.empty());
  EXPECT_EQ(empty.total, 0);
}

// ---- Filling a record in place --------------------------------------------------------------

TEST(JsonRecordsFill, OverwritesOnlyTheFieldsTheBodyNames) {
  // Each field starts with a value other than its default, so one that was reset instead of kept
  // would show.
  NotificationAd ad{7, "Eski ad", "https://eski", "eski.png", "Android", true};
  FillJson(R"({"name": "Yeni ad", "enabled": false})", ad);
  EXPECT_EQ(ad.id, 7);
  EXPECT_EQ(ad.name, "Yeni ad");
  EXPECT_EQ(ad.link, "https://eski");
  EXPECT_EQ(ad.photo, "eski.png");
  EXPECT_EQ(ad.environment, "Android");
  EXPECT_FALSE(ad.enabled);
}

TEST(JsonRecordsFill, ReplacesListsAndNestedRecordsWhole) {
  Lectures page;
  page.total = 3;
  auto kept = std::make_shared<Lecture>();
  kept->lecture_name = "Eski";
  kept->category = std::make_shared<LectureCategory>(LectureCategory{1, "Eski kategori"});
  page.lectures = {kept, kept};
  // The new entry leaves out `lecture_name`, and its category leaves out `name`. Both must come
  // back empty: filling in place applies to the outermost record only, and everything below it is
  // built new.
  FillJson(R"({"lectures": [{"id": 2, "category": {"id": 5}}]})", page);
  EXPECT_EQ(page.total, 3);
  ASSERT_EQ(page.lectures.size(), 1u);
  // `kept` still owns the old lecture, so its address cannot be reused and the pointer comparison
  // means something.
  EXPECT_NE(page.lectures[0], kept);
  EXPECT_EQ(page.lectures[0]->id, 2);
  EXPECT_EQ(page.lectures[0]->lecture_name, "");
  EXPECT_EQ(page.lectures[0]->category->id, 5);
  EXPECT_EQ(page.lectures[0]->category->name, "");
  EXPECT_EQ(kept->category->name, "Eski kategori");  // the old record is not written into
}

TEST(JsonRecordsFill, ASharedRecordIsFilledWhereItIsAndMadeWhenAbsent) {
  auto topics = std::make_shared<Topics>();
  topics->total = 9;
  // Other holders of the shared record must see the update, so the fill has to keep the same
  // object and not swap in a new one.
  const Topics* held = topics.get();
  FillJson(R"({"topics": []})", topics);
  EXPECT_EQ(topics.get(), held);
  EXPECT_EQ(topics->total, 9);

  std::shared_ptr<Topics> none;
  // An empty pointer offers nothing to fill, so a record is made first and then filled by the same
  // path.
  FillJson(R"({"total": 4})", none);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->total, 4);
}

TEST(JsonRecordsFill, AFailedFillLeavesAListFieldAsItWas) {
  Topics page;
  page.topics = {std::make_shared<storage::Topic>()};
  page.topics[0]->name = "Kalan";
  // The first entry reads well and the second fails. As the list is built aside and moved in only
  // when complete, the entry with id 1 never reaches the page.
  EXPECT_THROW(FillJson(R"({"topics": [{"id": 1}, {"id": "iki"}]})", page), JsonError);
  ASSERT_EQ(page.topics.size(), 1u);
  EXPECT_EQ(page.topics[0]->name, "Kalan");
}

// ---- Value types ----------------------------------------------------------------------------

struct Mismatch {
  const char* body;
  const char* where;  // the path the error names
};

class JsonRecordsWrongType : public ::testing::TestWithParam<Mismatch> {};

TEST_P(JsonRecordsWrongType, FailsTheReadNamingTheField) {
  try {
    (void)ParseJson<Lectures>(GetParam().body);
    FAIL() << "read " << GetParam().body;
  } catch (const JsonError& error) {
    // Only JsonError is caught, so an exception of the JSON library that slipped through would
    // fail the test. A substring is compared because the library's own wording follows "not JSON".
    EXPECT_THAT(error.what(), HasSubstr(GetParam().where)) << error.what();
  }
}

// Messages grow from the inside out. For the lecture_name case, the text reader says "expected a
// text, found number", the Lecture field puts its name in front, the list adds "[1]", and the
// outer field adds "Lectures.lectures". The totals fail at different steps: 2147483648 at the
// 32-bit check, 18446744073709551615 already at the 64-bit one. In the last case the byte C3 opens
// a two-byte UTF-8 sequence that the closing quote breaks off.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonRecordsWrongType,
    ::testing::Values(
        Mismatch{R"({"total": "12"})", "Lectures.total: expected an integer, found string"},
        Mismatch{R"({"total": 1.5})", "Lectures.total: expected an integer"},
        Mismatch{R"({"total": 2147483648})", "Lectures.total: integer 2147483648 out of"},
        Mismatch{R"({"total": -2147483649})", "Lectures.total"},
        Mismatch{R"({"total": 18446744073709551615})", "Lectures.total"},
        Mismatch{R"({"total": null})", "Lectures.total: expected an integer, found null"},
        Mismatch{R"({"total": true})", "Lectures.total"},
        Mismatch{R"({"lectures": {}})", "Lectures.lectures: expected an array, found object"},
        Mismatch{R"({"lectures": [7]})", "Lectures.lectures: [0] expected an object, found number"},
        Mismatch{R"({"lectures": [{}, {"lecture_name": 5}]})",
                 "Lectures.lectures: [1] Lecture.lecture_name: expected a text, found number"},
        Mismatch{R"({"lectures": [{"category": "Türkçe"}]})",
                 "Lecture.category: expected an object, found string"},
        Mismatch{R"({"lectures": [{"instructor": {"name": ["a"]}}]})",
                 "LectureInstructor.name: expected a text, found array"},
        Mismatch{R"([])", "expected an object, found array"},
        Mismatch{R"("x")", "expected an object, found string"},
        Mismatch{R"(null)", "expected an object, found null"},
        Mismatch{R"({"total": 1)", "not JSON"}, Mismatch{"", "not JSON"},
        Mismatch{"{\"total\": 1} x", "not JSON"},
        Mismatch{"{\"lectures\": [{\"lecture_name\": \"\xC3\"}]}", "not JSON"}));

TEST(JsonRecordsValues, IntegersWithoutFractionAndEdgesOfTheRange) {
  EXPECT_EQ(ParseJson<Lectures>(R"({"total": 12.0})").total, 12);
  // The parser stores -0.0 as a floating-point number; it equals its truncation and casts to plain
  // 0.
  EXPECT_EQ(ParseJson<Lectures>(R"({"total": -0.0})").total, 0);
  EXPECT_EQ(ParseJson<Lectures>(R"({"total": 1e3})").total, 1000);
  EXPECT_EQ(ParseJson<Lectures>(R"({"total": 2147483647})").total, 2147483647);
  // In C++ this is a minus applied to 2147483648, a literal too large for a 32-bit int and so of a
  // wider type; the comparison is made in that type.
  EXPECT_EQ(ParseJson<Lectures>(R"({"total": -2147483648})").total, -2147483648);
}

TEST(JsonRecordsValues, BoolsAreTrueOrFalseOnly) {
  EXPECT_TRUE(ParseJson<NotificationAd>(R"({"enabled": true})").enabled);
  // No conversion is tried: 1 and "true" fail like null does.
  for (const char* body : {R"({"enabled": 1})", R"({"enabled": "true"})", R"({"enabled": null})"})
    EXPECT_THROW(ParseJson<NotificationAd>(body), JsonError) << body;
}

TEST(JsonRecordsValues, DatesAreIsoTexts) {
  // A date without a time reads as midnight, with the kind Unspecified.
  EXPECT_EQ(ParseJson<APINotification>(R"({"date": "2024-03-17"})").date,
            DateTime(Ticks(k20240317, 0), DateTime::Kind::Unspecified));
  // The number and the null fail because they are not texts; the other two are texts that the date
  // parser refuses.
  for (const char* body : {R"({"date": 1710667800})", R"({"date": "17.03.2024"})",
                           R"({"date": ""})", R"({"date": null})"}) {
    EXPECT_THROW(ParseJson<APINotification>(body), JsonError) << body;
  }
}

TEST(JsonRecordsValues, TextsKeepEscapesAndNullReadsEmpty) {
  APINotification n;
  // Set beforehand so that the empty title below can only come from the null, not from a fresh
  // record.
  n.title = "önceki";
  FillJson(R"({"title": null, "context": "A\u00e7\u0131 \"tam\"\n\t\ud83d\ude00"})", n);
  EXPECT_EQ(n.title, "");
  EXPECT_EQ(n.context, "Açı \"tam\"\n\t\xF0\x9F\x98\x80");
}

TEST(JsonRecordsValues, EnumsByNumberOrNameAndMapsKeyedByThem) {
  // The keys of `answers` mix an exact name, a name in the other case and a number: "4" is turned
  // into the integer 4 and read as E.
  const auto question = ParseJson<storage::Question>(
      R"({"question": "2+2?", "correctAnswer": "d", "answers": {"A": "3", "d": "4", "4": "5"}})");
  EXPECT_EQ(question.correctAnswer, storage::QuestionAnswer::D);
  EXPECT_THAT(question.answers, ElementsAre(Pair(storage::QuestionAnswer::A, "3"),
                                            Pair(storage::QuestionAnswer::D, "4"),
                                            Pair(storage::QuestionAnswer::E, "5")));
  EXPECT_EQ(ParseJson<storage::Question>(R"({"correctAnswer": 2})").correctAnswer,
            storage::QuestionAnswer::C);
  // The last body holds 2^32, which cut to 32 bits would be 0 and pass for a valid answer; the
  // range check refuses it before the cast.
  for (const char* body :
       {R"({"correctAnswer": "F"})", R"({"correctAnswer": null})", R"({"answers": {"X": "?"}})",
        R"({"answers": {"A": 1}})", R"({"correctAnswer": 4294967296})"}) {
    EXPECT_THROW(ParseJson<storage::Question>(body), JsonError) << body;
  }
}

TEST(JsonRecordsValues, SetsOfIntegers) {
  // 3 appears twice and out of order; the set keeps it once and sorts to 0, 1, 3.
  EXPECT_THAT(ParseJson<storage::Topic>(R"({"loadedPages": [3, 0, 3, 1]})").loadedPages,
              ElementsAre(0, 1, 3));
  EXPECT_THROW(ParseJson<storage::Topic>(R"({"loadedPages": [0, "1"]})"), JsonError);
}

TEST(JsonRecordsValues, ListsAtTheRootAndNullEntries) {
  // A null entry keeps its place as an empty pointer, so the size is 3 and later entries keep
  // their index. Code that walks such a list has to check for nullptr.
  const auto cards = ParseJson<std::vector<std::shared_ptr<storage::FlashCardTopic>>>(
      R"([{"id": 1}, null, {"ID": 3}])");
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_EQ(cards[0]->id, 1);
  EXPECT_EQ(cards[1], nullptr);
  EXPECT_EQ(cards[2]->id, 3);
  // Null stands for an empty list at the root too, whereas a record read from null fails.
  EXPECT_TRUE(ParseJson<std::vector<int32_t>>("null").empty());
}

TEST(JsonRecordsValues, AByteOrderMarkBeforeTheBodyIsSkipped) {
  // The three bytes EF BB BF are the UTF-8 byte order mark; the JSON library skips them, and the
  // reader adds no handling of its own.
  EXPECT_EQ(ParseJson<Lectures>("\xEF\xBB\xBF{\"total\": 3}").total, 3);
}

}  // namespace
}  // namespace content
