// The content records as the content cache stores them: each is written as an object of its
// own class, with the record's fields as members in the order the JSON bodies list them, and
// reads back unchanged.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/APINotifications.h"
#include "content/Announcements.h"
#include "content/AppSettings.h"
#include "content/ExamDate.h"
#include "content/HandyFlashCards.h"
#include "content/Lectures.h"
#include "content/NotificationAds.h"
#include "content/OtherApps.h"
#include "content/Publications.h"
#include "content/SliderData.h"
#include "content/Topics.h"
#include "storage/Serializer.h"

namespace content {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Serializes a default-made record, because only the layout matters here: the class name and
// member names come from the class description in the graph, which is there even when the vectors
// are empty and the pointers null. R must therefore be default constructible.
template <class R>
std::pair<std::string, std::vector<std::string>> ClassAndMembers() {
  const auto graph = storage::Serializer::ToGraph(R{});
  const auto object = graph.AsObject();
  std::vector<std::string> members;
  for (size_t i = 0; i < object->objectClass().memberCount(); ++i)
    members.push_back(object->objectClass().memberName(i));
  return {object->className(), members};
}

// R appears in no parameter, so callers must name it explicitly. Both checks are EXPECT, so one
// wrong record reports its name and its members together and the remaining records are still
// checked.
template <class R>
void ExpectLayout(const std::string& name, const std::vector<std::string>& members) {
  const auto [className, written] = ClassAndMembers<R>();
  EXPECT_EQ(className, name);
  // Order and count matter as well as the names: {"total", "topics"} would fail against {"topics",
  // "total"}.
  EXPECT_THAT(written, ElementsAreArray(members)) << name;
}

// These strings are the stored form, so renaming a record's field or reordering its Fields() shows
// up here. The order is not uniform: NotificationAds puts "total" first, while the other paged
// records put it last.
TEST(StoredContentRecords, ClassNamesAndMemberOrder) {
  ExpectLayout<ExamDate>("ExamDate", {"id", "name", "date"});
  ExpectLayout<SliderData>("SliderData", {"url", "spriteUrl"});
  ExpectLayout<Announcements>("Announcements", {"announcements", "total"});
  ExpectLayout<Announcement>("Announcement", {"text"});
  ExpectLayout<Publications>("Publications", {"publications"});
  ExpectLayout<Publication>("Publication", {"id", "name", "link", "photo"});
  ExpectLayout<OtherApps>("OtherApps", {"other_apps"});
  ExpectLayout<App>("App", {"id", "name", "link", "photo"});
  ExpectLayout<Topics>("Topics", {"topics", "total"});
  ExpectLayout<HandyFlashCards>("HandyFlashCards", {"handy_flash_cards", "total"});
  ExpectLayout<APINotifications>("APINotifications", {"notifications", "total"});
  ExpectLayout<APINotification>("APINotification",
                                {"id", "title", "bigPicture", "date", "context", "test"});
  ExpectLayout<NotificationAds>("NotificationAds", {"total", "notification_ads"});
  ExpectLayout<NotificationAd>("NotificationAd",
                               {"id", "name", "link", "photo", "environment", "enabled"});
  ExpectLayout<Lectures>("Lectures", {"lectures", "total"});
  ExpectLayout<Lecture>("Lecture", {"id", "lecture_name", "playlist_id", "category", "instructor"});
  ExpectLayout<LectureCategory>("LectureCategory", {"id", "name"});
  ExpectLayout<LectureInstructor>("LectureInstructor", {"name", "photo"});
  ExpectLayout<AppSettings>("AppSettings", {"settings"});
  ExpectLayout<AppSetting>("AppSetting", {"name", "value"});
}

// Covers what a flat record would not show: nested records, text outside ASCII, an object reached
// by two paths and a null member.
TEST(StoredContentRecords, PagesReadBackUnchanged) {
  Lectures lectures;
  lectures.total = 41;
  // Both lectures get this one category object. The later comparison of the two category pointers
  // compares addresses, so two equal but separate copies would fail it.
  auto category = std::make_shared<LectureCategory>(LectureCategory{2, "Türkçe"});
  lectures.lectures = {
      std::make_shared<Lecture>(Lecture{
          9, "Paragraf", "PLx", category,
          std::make_shared<LectureInstructor>(LectureInstructor{"Ayşe Öğretmen", "ayse.jpg"})}),
      std::make_shared<Lecture>(Lecture{10, "Limit", "PLy", category, nullptr})};
  const auto bytes = storage::Serializer::Serialize(lectures);
  // Must stop the test on failure, since the optional is dereferenced on the next line.
  ASSERT_TRUE(bytes.has_value());
  const auto back = storage::Serializer::DeSerialize<Lectures>(*bytes);
  EXPECT_EQ(back.total, 41);
  // Guards the indexing below: with fewer than two lectures, back.lectures[1] would be out of
  // range.
  ASSERT_EQ(back.lectures.size(), 2u);
  EXPECT_EQ(back.lectures[0]->lecture_name, "Paragraf");
  EXPECT_EQ(back.lectures[0]->instructor->name, "Ayşe Öğretmen");
  EXPECT_EQ(back.lectures[0]->category, back.lectures[1]->category);  // shared stays shared
  EXPECT_EQ(back.lectures[1]->category->name, "Türkçe");
  EXPECT_EQ(back.lectures[1]->instructor, nullptr);

  // The second page adds a date member and leaves its last member, "test", empty.
  APINotifications page;
  page.total = 1;
  page.notifications = {std::make_shared<APINotification>(APINotification{
      55, "Günün kartı", "kart.jpg",
      core::DateTime(638'463'087'123'450'000, core::DateTime::Kind::Utc), "Lale Devri", ""})};
  const auto pageBack =
      storage::Serializer::DeSerialize<APINotifications>(*storage::Serializer::Serialize(page));
  ASSERT_EQ(pageBack.notifications.size(), 1u);
  const APINotification& n = *pageBack.notifications[0];
  EXPECT_EQ(n.id, 55);
  EXPECT_EQ(n.date, page.notifications[0]->date);
  // The kind has a check of its own, so the test does not depend on whether comparing two dates
  // also compares their kinds.
  EXPECT_EQ(n.date.kind(), core::DateTime::Kind::Utc);
  // type() is not among the stored members, so this shows that the members read back are enough to
  // work it out again.
  EXPECT_EQ(n.type(), APINotification::Type::FlashcardWithBigPicture);

  // A page stored under one class is not read as another.
  EXPECT_THROW(storage::Serializer::DeSerialize<Topics>(*storage::Serializer::Serialize(page)),
               storage::NrbfError);
}

}  // namespace
}  // namespace content
