// ContentEndpoint: one endpoint of a theme's content API, as the content folder serves it:
// its path, the file of the theme folder that holds all its entries, the key of the entry
// list inside the body, and how a request picks its part (paging by `offset`, the topic's or
// the setting's own body). The table is constant; any thread may read it.

#pragma once

#include <string_view>
#include <vector>

namespace devserver {

struct ContentEndpoint {
  enum class Paging { None, ByOffset };
  // Whole: the file is the body. ByTopic / ByName: the file is an object whose keys are topic
  // ids or setting names and whose values are the bodies for `topic=` or `name=`.
  enum class Selection { Whole, ByTopic, ByName };

  static constexpr int kPageSize = 20;

  std::string_view path;     // "/api/free_tests/"
  std::string_view file;     // "free_tests.json"
  std::string_view listKey;  // "free_tests"
  Paging paging = Paging::None;
  Selection selection = Selection::Whole;
  bool hasTotal = false;  // the body carries `total`, the count of all entries

  static const std::vector<ContentEndpoint>& All();
  // The endpoint with exactly this path (trailing slash included), or null.
  static const ContentEndpoint* ForPath(std::string_view path);
};

}  // namespace devserver
