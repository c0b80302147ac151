#pragma once
// APIConstants: the content server's addresses for the current theme and the
// paths of its endpoints. The content domain and the media host are deployment
// settings; the app sets them from its command line at start.
// Main thread only.

#include <string>
#include <string_view>

namespace core {

class APIConstants {
 public:
  // "http://<app type in lower case>.<content domain>", no trailing slash.
  static std::string URL();
  // URL() + "/uploads/images/common/": a picture name is appended to it.
  static std::string SPRITE_PREFIX();
  // The video resolver page on the media host, "{0}" standing for a video id.
  static std::string YOUTUBE_URL();

  static void SetContentDomain(std::string domain);
  static void SetMediaHost(std::string host);
  static const std::string& contentDomain();
  static const std::string& mediaHost();

  static constexpr std::string_view kDefaultContentDomain = "localhost:8642";
  static constexpr std::string_view kDefaultMediaHost = "http://localhost:8642";

  static constexpr std::string_view FREE_TESTS = "/api/free_tests/";
  static constexpr std::string_view SETTINGS = "/api/settings/";
  static constexpr std::string_view EXAMS = "/api/exams/";
  static constexpr std::string_view SLIDERS = "/api/sliders/";
  static constexpr std::string_view ANNOUNCEMENTS = "/api/announcements/";
  static constexpr std::string_view LECTURES = "/api/lectures/";
  static constexpr std::string_view PUBLICATIONS = "/api/publications/";
  static constexpr std::string_view TOPICS = "/api/topics/";
  static constexpr std::string_view OTHER_APPS = "/api/other_apps/";
  static constexpr std::string_view HANDY_FLASH_CARDS = "/api/handy_flash_cards/";
  static constexpr std::string_view NOTIFICATION_ADS = "/api/notification_ads/";
  static constexpr std::string_view NOTIFICATIONS = "/api/notifications/";

  static constexpr int ELEMENTS_PER_PAGE = 20;
};

}  // namespace core
