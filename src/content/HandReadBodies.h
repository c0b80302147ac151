#pragma once
// HandReadBodies: reads the content bodies that are read key by key rather
// than mapped onto records: the free test list, the exams and the sliders
// (see HandReadJson for how their values are read). A missing or null list
// key reads as a list with no entries.
// Pure functions of their input; any thread.
// Failure: JsonError for a body that is not JSON or not an object, a list that
// is not an array of objects, a value of the wrong type, and, in the free test
// list, any entry whose test text fails (TestText): the whole page fails.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/ExamDate.h"
#include "content/SliderData.h"
#include "storage/TestUnit.h"

namespace content {

class HandReadBodies {
 public:
  struct FreeTests {
    // One unit per entry of "free_tests", in body order, with the entry's "id"
    // and "created_at"; an entry whose test text holds no question gives none.
    std::vector<std::shared_ptr<storage::TestUnit>> units;
    // Every unit name begun while reading the test texts, each once, in the
    // order first met: the names that need a solved-flag record.
    std::vector<std::string> unitNames;
  };

  static FreeTests ParseFreeTests(std::string_view body);
  // One ExamDate per entry of "exams" ("id", "name", "event_date"), in body order.
  static std::vector<std::shared_ptr<ExamDate>> ParseExams(std::string_view body);
  // One SliderData per entry of "sliders", in body order: `url` = "link",
  // `spriteUrl` = `spritePrefix` followed by "photo". (The content store
  // appends them and then reverses its whole list.)
  static std::vector<std::shared_ptr<SliderData>> ParseSliders(std::string_view body,
                                                               std::string_view spritePrefix);
};

}  // namespace content
