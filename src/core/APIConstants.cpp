/*
 * Joins the addresses anew on each call from the app type and two process-wide strings, so a
 * change of theme or domain shows in the next call but not in strings already built.
 */
#include "core/APIConstants.h"

#include "core/AppHelper.h"

namespace core {
namespace {

// A static inside a function is built on first use, so it is ready even for calls made during
// static initialization.
std::string& ContentDomain() {
  static std::string domain(APIConstants::kDefaultContentDomain);
  return domain;
}

std::string& MediaHost() {
  static std::string host(APIConstants::kDefaultMediaHost);
  return host;
}

}  // namespace

std::string APIConstants::URL() {
  return "http://" + AppHelper::ToLowerInvariant(AppHelper::GetAppType()) + "." + ContentDomain();
}

std::string APIConstants::SPRITE_PREFIX() {
  return URL() + "/uploads/images/common/";
}

std::string APIConstants::YOUTUBE_URL() {
  return MediaHost() + "/vimeo/video.php?id={0}&type=youtube";
}

void APIConstants::SetContentDomain(std::string domain) {
  ContentDomain() = std::move(domain);
}
void APIConstants::SetMediaHost(std::string host) {
  MediaHost() = std::move(host);
}
const std::string& APIConstants::contentDomain() {
  return ContentDomain();
}
const std::string& APIConstants::mediaHost() {
  return MediaHost();
}

}  // namespace core
