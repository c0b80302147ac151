/*
 * Checks the strings and links derived from the theme, and the parsing of theme names. The fixture
 * publishes a pointer to its own theme field and installs a link opener that records what it is
 * given, so a test changes the app's identity by assigning the field and then reads the recorded
 * links. The domain and host settings are shared by the whole process, hence the restore after
 * each test.
 */
#include "core/AppHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/APIConstants.h"
#include "core/AppTheme.h"
#include "platform/Platform.h"
#include "platform/RecordingLinkOpener.h"

namespace core {
namespace {

using ::testing::ElementsAre;

class AppHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppTheme::Publish(&theme);
    platform::Platform::Install({.links = &links});
    APIConstants::SetContentDomain("example.org");
    APIConstants::SetMediaHost("https://media.example.org");
  }
  // Withdraws before the theme field is destroyed, since AppTheme keeps only its address.
  void TearDown() override {
    AppTheme::Withdraw(&theme);
    platform::Platform::Uninstall();
    APIConstants::SetContentDomain(std::string(APIConstants::kDefaultContentDomain));
    APIConstants::SetMediaHost(std::string(APIConstants::kDefaultMediaHost));
  }

  Theme theme = Theme::YKS;
  platform::RecordingLinkOpener links;
};

TEST_F(AppHelperTest, IdentityFollowsTheThemeOnEveryCall) {
  struct Case {
    Theme theme;
    const char* appType;
    const char* url;
    const char* package;
  };
  const Case cases[] = {
      {Theme::YKS, "YKS", "http://yks.example.org", "com.pusulam.yks"},
      {Theme::KPSS, "KPSS", "http://kpss.example.org", "com.pusulam.kpss"},
      {Theme::YDS, "YDS", "http://yds.example.org", "com.pusulam.yds"},
      {Theme::Normal, "NORMAL", "http://normal.example.org", "com.pusulam.normal"},
  };
  for (const Case& c : cases) {
    theme = c.theme;  // not cached: the next call sees it
    EXPECT_EQ(AppHelper::GetAppType(), c.appType);
    EXPECT_EQ(APIConstants::URL(), c.url);
    EXPECT_EQ(APIConstants::SPRITE_PREFIX(), std::string(c.url) + "/uploads/images/common/");
    EXPECT_EQ(AppHelper::GetPackageName(), c.package);
  }
}

TEST_F(AppHelperTest, WithoutAScreenControllerTheThemeIsNormal) {
  // TearDown withdraws the same pointer again; by then nothing is published, so that call changes
  // nothing.
  AppTheme::Withdraw(&theme);
  EXPECT_EQ(AppHelper::GetAppType(), "NORMAL");
}

TEST_F(AppHelperTest, MailAndStoreLinks) {
  AppHelper::SendMail("destek@pusulam.com");
  AppHelper::SendMail("");
  // Changed after the mails, so they keep the YKS subject while the store link names the kpss
  // package.
  theme = Theme::KPSS;
  AppHelper::Vote();
  EXPECT_THAT(links.opened,
              ElementsAre("mailto:destek@pusulam.com?subject=Pusulam+YKS",
                          "mailto:?subject=Pusulam+YKS", "market://details?id=com.pusulam.kpss"));
}

TEST_F(AppHelperTest, QueryEscaping) {
  EXPECT_EQ(AppHelper::EscapeURL("a b&c=d/e?"), "a+b%26c%3dd%2fe%3f");
  // Escaping works on UTF-8 bytes, not letters: Ç is C3 87 and becomes two escapes, while a and l
  // pass through.
  EXPECT_EQ(AppHelper::EscapeURL("Çalış"), "%c3%87al%c4%b1%c5%9f");
  EXPECT_EQ(AppHelper::EscapeURL("A-z_0.9~"), "A-z_0.9~");
  EXPECT_EQ(AppHelper::EscapeURL("\n+"), "%0a%2b");
}

TEST_F(AppHelperTest, VideoResolverAddressOnTheMediaHost) {
  EXPECT_EQ(APIConstants::YOUTUBE_URL(),
            "https://media.example.org/vimeo/video.php?id={0}&type=youtube");
}

TEST(ThemeNames, ReadInAnyCase) {
  EXPECT_EQ(ThemeFromName("kpss"), Theme::KPSS);
  EXPECT_EQ(ThemeFromName("YDS"), Theme::YDS);
  EXPECT_EQ(ThemeFromName("lgs"), std::nullopt);
  EXPECT_EQ(ThemeName(Theme::Normal), "Normal");
}

}  // namespace
}  // namespace core
