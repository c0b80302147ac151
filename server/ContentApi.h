// ContentApi: answers one request to a content endpoint of a theme from its loaded body.
// Paged endpoints return the entries from `offset` (20 at most) and, where the body has a
// `total`, the count of all entries; flash cards pick the topic's body by `topic=`, settings
// the setting's body by `name=`, and an unknown or missing topic or name gives the body with
// an empty list (and total 0). Other endpoints return their file as it is.
//
// Stateless; any thread may call it.

#pragma once

#include <map>
#include <optional>
#include <string>

#include "server/ContentEndpoint.h"
#include "server/Reply.h"
#include "server/ThemeContent.h"

namespace devserver {

class ContentApi {
 public:
  // The query's parameters by name, decoded (httplib::Params has this type).
  using Query = std::multimap<std::string, std::string>;

  // 200 with the body; 400 when `offset` is not a whole number from 0; 404 when the theme
  // folder has no file for the endpoint.
  static Reply Answer(const ThemeContent& theme, const ContentEndpoint& endpoint,
                      const Query& query);

 private:
  static const Json* Select(const Json& file, const ContentEndpoint& endpoint, const Query& query);
  static Json EmptyBody(const ContentEndpoint& endpoint);
  static Json Page(Json body, const ContentEndpoint& endpoint, size_t offset);
  static std::optional<size_t> ReadOffset(const Query& query);
  static const std::string* Parameter(const Query& query, const std::string& name);
};

}  // namespace devserver
