// Picture downloads: the four-slot limit, the placeholder after any failure
// (never cached), the cache in front when the caller allows it, and putting
// pictures into image elements. Requests are held by a stand-in until the test
// answers them; the frames run on the manual clock.

#include "content/WWWHelper.h"

#include <gtest/gtest.h>

#include <deque>

#include "content/ImageExtension.h"
#include "engine/TestLoop.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Platform.h"
#include "platform/WebRequests.h"
#include "storage/CacheController.h"
#include "storage/DatabaseController.h"
#include "storage/Hash.h"

namespace content {
namespace {

// A 2 x 1 PNG (red, half-transparent green).
const uint8_t kPngBytes[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xF4,
    0x22, 0x7F, 0x8A, 0x00, 0x00, 0x00, 0x0F, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8,
    0xCF, 0xC0, 0xF0, 0x1F, 0x08, 0x1B, 0x00, 0x10, 0x79, 0x03, 0x7E, 0x7D, 0x63, 0xCE, 0xD7,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
// The length is passed explicitly because the bytes contain zeros, which would end the string
// early if it were built from a plain pointer.
const std::string kPng(reinterpret_cast<const char*>(kPngBytes), sizeof kPngBytes);

// A request whose outcome the test writes directly. The answer's fields are filled before `done`
// is set, so whoever polls isDone() finds a complete response.
class HeldRequest final : public platform::WebRequest {
 public:
  bool isDone() const override { return done; }
  const platform::HttpResponse& response() const override { return answer; }
  bool done = false;
  platform::HttpResponse answer;
};

// Keeps every request open until the test answers it.
class HeldWebRequests final : public platform::WebRequests {
 public:
  // `open` shrinks as requests are answered but `urls` only grows. The tests therefore use
  // open.size() for requests in flight and urls.size() for requests ever sent.
  std::shared_ptr<platform::WebRequest> Send(const platform::HttpRequest& request) override {
    auto held = std::make_shared<HeldRequest>();
    urls.push_back(request.url);
    open.push_back(held);
    return held;
  }
  // Answers the oldest open request.
  void Answer(long status, std::string body) {
    // There must be an open request, since front() on an empty deque is undefined. Tests run the
    // loop first so that the coroutine has sent one.
    auto request = open.front();
    open.pop_front();
    request->answer.status = status;
    request->answer.body = std::move(body);
    request->done = true;
  }
  void Fail(std::string error) {
    auto request = open.front();
    open.pop_front();
    request->answer.error = std::move(error);
    request->done = true;
  }
  std::vector<std::string> urls;
  std::deque<std::shared_ptr<HeldRequest>> open;
};

// `store` and `web` are declared before `loop`, so they are destroyed after it and outlive the
// scene's components.
class WWWHelperTest : public ::testing::Test {
 protected:
  // The platform is installed before the components are added, so it is in place whenever they
  // start to use it. Awake has no picture named "defaultSprite" to find here and falls back to the
  // plain one.
  WWWHelperTest() {
    platform::Platform::Install({.settings = &store, .web = &web});
    engine::GameObject& controllers = loop.scene().CreateObject("Controllers");
    controllers.AddComponent<storage::DatabaseController>();
    cache = &controllers.AddComponent<storage::CacheController>();
    helper = &controllers.AddComponent<WWWHelper>();
  }
  ~WWWHelperTest() override { platform::Platform::Uninstall(); }

  template <class T>
  T Finish(engine::Task<T>& task) {
    // EXPECT rather than ASSERT, because ASSERT returns nothing and cannot be used in a function
    // that returns a value. The loop has to run until the work is done, as decoding happens in a
    // work item and not within a frame.
    EXPECT_TRUE(loop.RunUntilWorkDone([&] { return task.IsDone(); }));
    return task.Result();
  }

  platform::MemorySettingsStore store;
  HeldWebRequests web;
  engine::TestLoop loop;
  storage::CacheController* cache = nullptr;
  WWWHelper* helper = nullptr;
};

// Two answers free two slots, and the two waiting downloads must then send their requests,
// bringing the total from 4 to 6.
TEST_F(WWWHelperTest, SixAtOnceStartFourAndLetTheRestInWithin200MsOfAFreeSlot) {
  std::vector<engine::Task<WWWHelper::SpritePtr>> downloads;
  for (int i = 0; i < 6; ++i)
    downloads.push_back(
        helper->GetSpriteAsync("http://pictures/" + std::to_string(i), true, false));
  loop.Frames(3);
  EXPECT_EQ(web.open.size(), 4u);
  EXPECT_EQ(helper->requestCount, 4);
  web.Answer(200, kPng);
  web.Answer(200, kPng);
  // Waits on the total sent and not on open.size(), which is back at 4 only once both waiters are
  // in.
  ASSERT_TRUE(loop.RunUntilWorkDone([&] { return web.urls.size() == 6; }));
  // The bound is 0.35 seconds: 0.05 for the frames before the answers, 0.2 for one polling
  // interval and 0.1 to spare.
  EXPECT_LE(loop.engine().time().unscaledTime(), 0.05 + 0.2 + 0.1);
  while (!web.open.empty())
    web.Answer(200, kPng);
  for (auto& download : downloads) {
    auto picture = Finish(download);
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture, helper->defaultSprite);
    EXPECT_EQ(picture->width(), 2);
  }
  // A slot not given back would leave the count above zero.
  EXPECT_EQ(helper->requestCount, 0);
}

// Each case ends in a different branch of DownloadSpriteAsync: a failed request, a status that is
// not a success, and a body that does not decode. The 500 answer carries a good picture, so only
// its status can be the reason for the placeholder.
TEST_F(WWWHelperTest, AnyFailureGivesThePlaceholderUncachedAndTheNextAskTriesAgain) {
  struct Case {
    const char* name;
    void (*answer)(HeldWebRequests&);
  };
  const Case cases[] = {
      {"unreachable", [](HeldWebRequests& w) { w.Fail("Could not connect to server"); }},
      {"server error", [](HeldWebRequests& w) { w.Answer(500, kPng); }},
      {"not a picture", [](HeldWebRequests& w) { w.Answer(200, "<html>bakımdayız</html>"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string url = std::string("http://pictures/") + c.name;
    auto first = helper->GetSpriteAsync(url, true, false);
    // One frame lets the coroutine miss the cache and send its request. Without it there would be
    // nothing open to answer.
    loop.Step();
    c.answer(web);
    EXPECT_EQ(Finish(first), helper->defaultSprite);
    // The cache keeps a picture under "sprite_" and the MD5 of its address, so a missing key means
    // the placeholder was not stored.
    EXPECT_FALSE(store.HasKey("sprite_" + storage::Hash::MD5(url)));
    // The count carries over from case to case, so the check is for one more request than before
    // and not for a fixed number.
    const size_t asked = web.urls.size();
    auto second = helper->GetSpriteAsync(url, true, false);
    loop.Step();
    EXPECT_EQ(web.urls.size(), asked + 1);
    web.Answer(200, kPng);
    EXPECT_NE(Finish(second), helper->defaultSprite);
  }
}

// Three asks for one address: the first downloads, the second is served from the cache, and the
// third refuses the cache and downloads again.
TEST_F(WWWHelperTest, CachedPictureSkipsTheNetworkUnlessTheCallerSaysNotToUseIt) {
  const std::string url = "http://pictures/advert.png";
  auto first = helper->GetSpriteAsync(url, true, false);
  loop.Step();
  web.Answer(200, kPng);
  auto downloaded = Finish(first);
  // The download does not wait for the cache to finish storing, so the test waits for the key.
  // Asking again too early could miss the cache.
  ASSERT_TRUE(
      loop.RunUntilWorkDone([&] { return store.HasKey("sprite_" + storage::Hash::MD5(url)); }));

  auto cached = helper->GetSpriteAsync(url, true, false);
  // Nothing answers a request here, so this can finish only if the picture came from the cache.
  EXPECT_NE(Finish(cached), nullptr);
  EXPECT_EQ(web.urls.size(), 1u);

  auto advert = helper->GetSpriteAsync(url, false, false);  // downloaded again
  loop.Step();
  ASSERT_EQ(web.urls.size(), 2u);
  web.Answer(200, kPng);
  EXPECT_NE(Finish(advert), helper->defaultSprite);
}

// Uses the fallback that Awake makes, which is 8 pixels wide.
TEST_F(WWWHelperTest, ThePlaceholderIsAPictureEvenWithoutTheAppsPictures) {
  ASSERT_NE(helper->defaultSprite, nullptr);
  EXPECT_GT(helper->defaultSprite->width(), 0);
}

// Reset clears the colour to transparent as well as the picture. Setting a picture with the last
// argument false leaves that colour alone, so the picture is there but unseen; true sets opaque
// white.
TEST(ImageExtension, SetSpriteWithResetColorShowsAPictureThatResetMadeTransparent) {
  engine::TestLoop loop;
  engine::Image& image = loop.scene().CreateObject("Cover").AddComponent<engine::Image>();
  image.sprite = "defaultSprite";
  ImageExtension::Reset(image);
  EXPECT_FALSE(image.HasSprite());
  EXPECT_EQ(image.color, (engine::Color{0, 0, 0, 0}));
  auto picture = std::make_shared<const engine::Picture>(1, 1, std::vector<uint8_t>{1, 2, 3, 4});
  ImageExtension::SetSprite(&image, picture, false);
  EXPECT_EQ(image.picture, picture);
  EXPECT_EQ(image.color.a, 0);  // still transparent
  ImageExtension::SetSprite(&image, picture, true);
  EXPECT_EQ(image.color, (engine::Color{255, 255, 255, 255}));
  ImageExtension::SetSprite(nullptr, picture, true);  // no element: nothing happens
}

}  // namespace
}  // namespace content
