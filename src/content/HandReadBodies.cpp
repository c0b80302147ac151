/*
 * Turns a body's list into records through one shared loop, which parses the body, walks the
 * entries under a key and adds the entry's position to errors. Each parser supplies only the code
 * that fills one record. Results are built in a local, so an error in a late entry discards the
 * records already read.
 */
#include "content/HandReadBodies.h"

#include <algorithm>

#include "content/HandReadJson.h"
#include "content/JsonError.h"
#include "content/TestText.h"

namespace content {
namespace {

using Json = HandReadJson::Json;

// Runs `read` on every entry of the list under `key`, naming the entry in an error.
template <class F>
void ForEachEntry(std::string_view body, std::string_view key, F&& read) {
  // Must stay a named local: the loop walks pointers to entries of this tree. Errors from here or
  // from Entries concern the whole body and pass on without a position.
  const Json tree = HandReadJson::Tree(body);
  size_t index = 0;
  for (const Json* entry : HandReadJson::Entries(tree, key)) {
    try {
      read(*entry);
    } catch (const JsonError& error) {
      // Positions count from 0, so a failure in the second free test begins with "free_tests[1] ".
      throw JsonError(std::string(key) + "[" + std::to_string(index) + "] " + error.what());
    }
    ++index;
  }
}

}  // namespace

HandReadBodies::FreeTests HandReadBodies::ParseFreeTests(std::string_view body) {
  FreeTests page;
  ForEachEntry(body, "free_tests", [&](const Json& entry) {
    TestText::Result test = TestText::Parse(HandReadJson::Text(entry, "json"));
    // Names are gathered before the unit check below, so an entry without a unit can still
    // contribute some.
    for (std::string& name : test.unitNames) {
      if (std::find(page.unitNames.begin(), page.unitNames.end(), name) == page.unitNames.end())
        page.unitNames.push_back(std::move(name));
    }
    // Past this point the entry has a unit; "created_at" and "id" are read only then.
    if (!test.unit) return;
    test.unit->creationTime = HandReadJson::Date(entry, "created_at");
    test.unit->id = HandReadJson::Int(entry, "id");
    page.units.push_back(std::move(test.unit));
  });
  return page;
}

std::vector<std::shared_ptr<ExamDate>> HandReadBodies::ParseExams(std::string_view body) {
  std::vector<std::shared_ptr<ExamDate>> exams;
  ForEachEntry(body, "exams", [&](const Json& entry) {
    auto exam = std::make_shared<ExamDate>();
    exam->id = HandReadJson::Int(entry, "id");
    exam->name = HandReadJson::Text(entry, "name");
    exam->date = HandReadJson::Date(entry, "event_date");
    exams.push_back(std::move(exam));
  });
  return exams;
}

std::vector<std::shared_ptr<SliderData>> HandReadBodies::ParseSliders(
    std::string_view body, std::string_view spritePrefix) {
  std::vector<std::shared_ptr<SliderData>> sliders;
  ForEachEntry(body, "sliders", [&](const Json& entry) {
    auto slide = std::make_shared<SliderData>();
    slide->url = HandReadJson::Text(entry, "link");
    slide->spriteUrl = std::string(spritePrefix) + HandReadJson::Text(entry, "photo");
    sliders.push_back(std::move(slide));
  });
  return sliders;
}

}  // namespace content
