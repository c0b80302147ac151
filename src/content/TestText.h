#pragma once
// TestText: reads a test text, the JSON document that a free test entry or a
// push notification carries as a string: an array of question objects (or an
// object whose member values are question objects, in member order), each with
// "unit_name", "question", "answer" (a letter A to E, either case) and
// "option_a" to "option_e". Questions in a row with one "unit_name" form one
// unit; a question whose "unit_name" differs from the unit before begins a new
// unit.
// Pure function of its input; any thread. The caller makes a solved-flag
// record for every name in `unitNames`.
// Failure: JsonError for a text that is not JSON, not an array or object of
// objects, or holds a question whose answer is not a letter A to E.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "storage/TestUnit.h"

namespace content {

class TestText {
 public:
  struct Result {
    // The last unit begun while reading; none when the text holds no question.
    std::shared_ptr<storage::TestUnit> unit;
    // The names of every unit begun, each once, in the order first met.
    std::vector<std::string> unitNames;
  };

  static Result Parse(std::string_view text);
};

}  // namespace content
