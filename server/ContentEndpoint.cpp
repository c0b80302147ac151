/*
 * Holds the fixed table that maps a request path to its content file, list key, paging, selection
 * and total flag. ForPath scans the table that All builds, and ContentApi shapes its reply from
 * such an entry.
 */
#include "server/ContentEndpoint.h"

namespace devserver {

const std::vector<ContentEndpoint>& ContentEndpoint::All() {
  using enum Paging;
  using enum Selection;
  // Built once, on the first call, and kept until exit, so the pointers ForPath hands out stay
  // valid.
  static const std::vector<ContentEndpoint> endpoints = {
      {"/api/free_tests/", "free_tests.json", "free_tests", ByOffset, Whole, false},
      {"/api/settings/", "settings.json", "settings", None, ByName, false},
      {"/api/exams/", "exams.json", "exams", None, Whole, false},
      {"/api/sliders/", "sliders.json", "sliders", None, Whole, false},
      {"/api/announcements/", "announcements.json", "announcements", None, Whole, true},
      {"/api/lectures/", "lectures.json", "lectures", ByOffset, Whole, true},
      {"/api/publications/", "publications.json", "publications", ByOffset, Whole, false},
      {"/api/topics/", "topics.json", "topics", ByOffset, Whole, true},
      {"/api/other_apps/", "other_apps.json", "other_apps", ByOffset, Whole, false},
      {"/api/handy_flash_cards/", "handy_flash_cards.json", "handy_flash_cards", ByOffset, ByTopic,
       true},
      {"/api/notification_ads/", "notification_ads.json", "notification_ads", None, Whole, true},
      {"/api/notifications/", "notifications.json", "notifications", ByOffset, Whole, true},
  };
  return endpoints;
}

const ContentEndpoint* ContentEndpoint::ForPath(std::string_view path) {
  for (const auto& endpoint : All()) {
    // The match is exact: "/api/topics" without its last slash finds nothing.
    if (endpoint.path == path) return &endpoint;
  }
  return nullptr;
}

}  // namespace devserver
