/*
 * Checks the three list parsers on literal bodies, going through the real JSON and test text
 * readers with no server or fixture. Good bodies are compared field by field, including order,
 * missing keys and values of another type that still convert. Bad free test pages run as a table
 * of body and expected message part. Dates are compared as tick counts worked out by hand, so the
 * expected values don't rest on the parser being tested.
 */
#include "content/HandReadBodies.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/JsonError.h"

namespace content {
namespace {

using core::DateTime;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr int64_t kSecond = DateTime::kTicksPerSecond;
// Counts 0001-01-01 as day 0, so multiplying by 86400 gives the seconds up to midnight of
// 2024-03-17.
constexpr int64_t k20240317 = 738961;  // days from 0001-01-01

// A test text written out as a JSON string value.
std::string Embedded(const std::string& unit, int questions) {
  // The result is JSON inside a JSON string, so it is decoded twice. Quotes are escaped once for
  // the outer string; the line break is written \\n, which the outer pass turns into \n and the
  // inner pass into a real newline. The unit name goes in unescaped, so it must hold no quotes or
  // backslashes.
  std::string text = "[";
  for (int i = 0; i < questions; ++i) {
    text += std::string(i ? "," : "") + R"({\"unit_name\": \")" + unit +
            R"(\", \"question\": \"Soru\", \"answer\": \"b\", \"option_b\": \"Doğru\\n\"})";
  }
  return "\"" + text + "]\"";
}

// The two entries differ on purpose: a numeric id with a UTC time, then an id given as text with a
// fractional second and an offset.
TEST(FreeTestList, EachEntryGivesAUnitWithItsIdAndCreationTime) {
  const auto page = HandReadBodies::ParseFreeTests(R"({"free_tests": [
    {"id": 31, "created_at": "2024-03-17T10:00:00Z", "json": )" +
                                                   Embedded("TYT Deneme 3", 2) + R"(},
    {"id": "32", "created_at": "2024-03-17T11:30:00.25+03:00", "json": )" +
                                                   Embedded("TYT Deneme 4", 1) + R"(}
  ], "count": 2})");
  ASSERT_EQ(page.units.size(), 2u);
  const storage::TestUnit& first = *page.units[0];
  EXPECT_EQ(first.id, 31);
  EXPECT_EQ(first.name, "TYT Deneme 3");
  EXPECT_EQ(first.creationTime,
            DateTime((k20240317 * 86400 + 10 * 3600) * kSecond, DateTime::Kind::Utc));
  // Both questions carry the same unit name and so land in one unit.
  ASSERT_EQ(first.questions.size(), 2u);
  EXPECT_EQ(first.questions[0]->correctAnswer, storage::QuestionAnswer::B);
  // The option's text ends in a newline in the body; the expected value has none, so this also
  // covers the trimming of trailing breaks.
  EXPECT_EQ(first.questions[0]->answers.at(storage::QuestionAnswer::B), "Doğru");
  EXPECT_EQ(page.units[1]->id, 32);  // a numeric text reads as its number
  // 11:30:00.25 at +03:00 is 08:30:00.25 UTC: 8 * 3600 + 1800 seconds, plus a quarter of a second
  // in ticks.
  EXPECT_EQ(
      page.units[1]->creationTime,
      DateTime((k20240317 * 86400 + 8 * 3600 + 1800) * kSecond + kSecond / 4, DateTime::Kind::Utc));
  EXPECT_THAT(page.unitNames, ElementsAre("TYT Deneme 3", "TYT Deneme 4"));
}

// Units are kept per entry while names are kept once per page: two entries named "Ortak" give two
// units, with 2 and 3 questions, but a single name.
TEST(FreeTestList, TwoTestsOfOneUnitNameStayTwoUnits) {
  const auto page = HandReadBodies::ParseFreeTests(
      R"({"free_tests": [{"id": 1, "json": )" + Embedded("Ortak", 2) + R"(}, {"id": 2, "json": )" +
      Embedded("Ortak", 3) + "}]}");
  ASSERT_EQ(page.units.size(), 2u);
  EXPECT_NE(page.units[0], page.units[1]);
  EXPECT_EQ(page.units[0]->questions.size(), 2u);
  EXPECT_EQ(page.units[1]->questions.size(), 3u);
  EXPECT_THAT(page.unitNames, ElementsAre("Ortak"));
}

TEST(FreeTestList, MissingKeysAndEmptyTexts) {
  // No "id" reads 0, no "created_at" leaves the time unset, an empty test text gives no unit.
  const auto page = HandReadBodies::ParseFreeTests(R"({"free_tests": [{"json": )" +
                                                   Embedded("A", 1) + R"(}, {"id": 5, "json": "[]"},
          {"id": "", "created_at": "", "json": )" + Embedded("B", 1) +
                                                   "}]}");
  // Three entries, two units: the middle one, "[]", is skipped, so index 1 below is the third
  // entry, whose empty id reads as 0.
  ASSERT_EQ(page.units.size(), 2u);
  EXPECT_EQ(page.units[0]->id, 0);
  EXPECT_EQ(page.units[0]->creationTime, DateTime::MinValue());
  EXPECT_EQ(page.units[1]->name, "B");
  EXPECT_EQ(page.units[1]->id, 0);
  EXPECT_TRUE(HandReadBodies::ParseFreeTests("{}").units.empty());
  EXPECT_TRUE(HandReadBodies::ParseFreeTests(R"({"free_tests": null})").units.empty());
}

// `message` is only a part of the expected error text, so the wording around it may change without
// breaking a case.
struct BadPage {
  std::string body;
  const char* message;
};

class FreeTestListFails : public ::testing::TestWithParam<BadPage> {};

TEST_P(FreeTestListFails, ForTheWholePage) {
  try {
    (void)HandReadBodies::ParseFreeTests(GetParam().body);
    // Reached only when the parser accepted the body; the body is printed to identify the case.
    FAIL() << GetParam().body;
  } catch (const JsonError& error) {
    EXPECT_THAT(error.what(), HasSubstr(GetParam().message)) << error.what();
  }
}

// The cases go from the outside in: the body, the list, the test text, then single values. Those
// for "id" and "created_at" carry a real question, because an entry without a unit returns before
// these keys are read. 2147483648 is one more than the largest 32-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreeTestListFails,
    ::testing::Values(
        BadPage{"", "not JSON"}, BadPage{"Response: 403 - Forbidden.", "not JSON"},
        BadPage{"[]", "expected an object, found array"},
        BadPage{R"({"free_tests": {}})", "\"free_tests\": expected an array"},
        BadPage{R"({"free_tests": [3]})", "expected an array of objects"},
        // The first entry is fine; the second entry's test text is not JSON.
        BadPage{R"({"free_tests": [{"json": "[]"}, {"json": "[{"}]})", "free_tests[1] not JSON"},
        BadPage{R"({"free_tests": [{"json": "[{\"answer\": \"G\"}]"}]})",
                "free_tests[0] question 0: \"answer\""},
        BadPage{R"({"free_tests": [{"json": ["not", "a", "string"]}]})",
                "\"json\": expected a text, found array"},
        BadPage{R"({"free_tests": [{"id": "otuz", "json": "[{\"answer\": \"A\"}]"}]})",
                "\"id\": \"otuz\" is not a 32-bit integer"},
        BadPage{R"({"free_tests": [{"id": 2147483648, "json": "[{\"answer\": \"A\"}]"}]})",
                "\"id\": 2147483648 is not"},
        BadPage{R"({"free_tests": [{"created_at": "dün", "json": "[{\"answer\": \"A\"}]"}]})",
                "\"created_at\": \"dün\" is not an ISO 8601"}));

// The last entry has only a name, and the kind of each date depends on how it is written.
TEST(ExamList, EntriesInBodyOrder) {
  const auto exams = HandReadBodies::ParseExams(R"({"exams": [
    {"id": 3, "name": "2024 YKS", "event_date": "2024-06-15T10:15:00+03:00"},
    {"id": "4", "name": "2024 KPSS Lisans", "event_date": "2024-07-14"},
    {"name": 2025}]})");
  ASSERT_EQ(exams.size(), 3u);
  EXPECT_EQ(exams[0]->id, 3);
  EXPECT_EQ(exams[0]->name, "2024 YKS");
  // A time with an offset is converted to UTC, here 07:15, while a date alone keeps no zone and
  // means midnight.
  EXPECT_EQ(exams[0]->date.kind(), DateTime::Kind::Utc);
  EXPECT_EQ(exams[1]->id, 4);
  EXPECT_EQ(exams[1]->date.kind(), DateTime::Kind::Unspecified);
  EXPECT_EQ(exams[2]->id, 0);
  EXPECT_EQ(exams[2]->name, "2025");  // a number where a text is expected reads as written
  EXPECT_EQ(exams[2]->date, DateTime::MinValue());
  // Ticks are subtracted without regard to kind. From 15 June 07:15 to 14 July 00:00 is 29 days
  // less 7 hours 15 minutes.
  EXPECT_EQ(exams[1]->date.ticks() - exams[0]->date.ticks(),
            ((29 * 24 - 7) * 3600 - 15 * 60) * kSecond);
  // Leniency has limits: a number may stand for a text, as in the name above, but not for a date,
  // and a fraction is not an integer.
  EXPECT_THROW(HandReadBodies::ParseExams(R"({"exams": [{"event_date": 20240615}]})"), JsonError);
  EXPECT_THROW(HandReadBodies::ParseExams(R"({"exams": [{"id": 1.5}]})"), JsonError);
}

// The last two entries each lack one key, to show that a slide is still made for them.
TEST(SliderList, PicturesUnderThePrefixInBodyOrder) {
  const std::string prefix = "http://yks.localhost:8642/uploads/images/common/";
  const auto sliders = HandReadBodies::ParseSliders(R"({"sliders": [
    {"link": "https://pusulam.example/1", "photo": "bir.jpg"},
    {"link": "https://pusulam.example/2", "photo": "iki.jpg"},
    {"photo": "uc.jpg"}, {"link": "https://pusulam.example/4"}]})",
                                                    prefix);
  ASSERT_EQ(sliders.size(), 4u);
  EXPECT_EQ(sliders[0]->url, "https://pusulam.example/1");
  EXPECT_EQ(sliders[0]->spriteUrl, prefix + "bir.jpg");
  EXPECT_EQ(sliders[1]->spriteUrl, prefix + "iki.jpg");
  EXPECT_EQ(sliders[2]->url, "");
  // With no "photo" the address is the bare prefix, not an empty string, so an empty `spriteUrl`
  // can't be used to detect a missing picture.
  EXPECT_EQ(sliders[3]->spriteUrl, prefix);
  EXPECT_TRUE(HandReadBodies::ParseSliders(R"({"sliders": []})", prefix).empty());
  EXPECT_THROW(HandReadBodies::ParseSliders(R"({"sliders": "yok"})", prefix), JsonError);
}

}  // namespace
}  // namespace content
