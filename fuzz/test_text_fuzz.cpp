// Fuzz target for the hand-read content bodies: test texts (TestText) and the free test, exam
// and slider lists that are read key by key (HandReadBodies).
//
// Any input may be refused with JsonError, but nothing else may happen: no crash, hang, leak or
// undefined behaviour. What a parse accepts must hold together: a unit exactly when some
// question was read, the unit's name among the names for solved flags, five options a question.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/HandReadBodies.h"
#include "content/JsonError.h"
#include "content/TestText.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

bool Named(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

void CheckUnit(const storage::TestUnit& unit, const std::vector<std::string>& names) {
  Check(!unit.questions.empty());
  Check(Named(names, unit.name));
  for (const auto& question : unit.questions) {
    Check(question != nullptr);
    Check(question->answers.size() == 5);
    for (const auto& [letter, text] : question->answers)
      Check(text.empty() || text.back() != '\n');
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace content;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const TestText::Result result = TestText::Parse(text);
    Check((result.unit != nullptr) == !result.unitNames.empty());
    if (result.unit) CheckUnit(*result.unit, result.unitNames);
  } catch (const JsonError&) {
  }
  try {
    const HandReadBodies::FreeTests page = HandReadBodies::ParseFreeTests(text);
    for (const auto& unit : page.units)
      CheckUnit(*unit, page.unitNames);
  } catch (const JsonError&) {
  }
  try {
    for (const auto& exam : HandReadBodies::ParseExams(text))
      Check(exam->date.ticks() <= core::DateTime::kMaxTicks);
  } catch (const JsonError&) {
  }
  try {
    for (const auto& slide : HandReadBodies::ParseSliders(text, "http://p/"))
      Check(slide->spriteUrl.starts_with("http://p/"));
  } catch (const JsonError&) {
  }
  return 0;
}
