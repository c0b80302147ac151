#pragma once
// JsonPrinter: prints JSON for a person. A list or object that fits on the rest of its line
// (kWidth columns in all) is printed on that line ({"a": 1, "b": [1, 2]}); a longer one puts
// each member on a line of its own, indented by two, except that a list of plain values fills
// its lines up to kWidth. Keys keep their order; text stays UTF-8.
//
// Pure function; any thread. Failure: nlohmann::json's type_error for a string that is not
// UTF-8 (JSON cannot carry it).

#include <cstddef>
#include <nlohmann/json.hpp>
#include <ostream>

namespace tools {

class JsonPrinter {
 public:
  static constexpr std::size_t kWidth = 100;

  // The document and a newline.
  static void Print(const nlohmann::ordered_json& document, std::ostream& out);
};

}  // namespace tools
