#pragma once
// Publications: one page of the publications endpoint. A plain record; the
// content cache keeps it too.

#include <memory>
#include <vector>

#include "content/Publication.h"
#include "core/RecordFields.h"

namespace content {

struct Publications {
  std::vector<std::shared_ptr<Publication>> publications;

  static constexpr std::string_view kClassName = "Publications";
  static constexpr auto Fields() {
    return std::tuple{core::Field("publications", &Publications::publications)};
  }
};

}  // namespace content
