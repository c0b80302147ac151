// The content cache: texts, records and pictures under their "text_" and
// "sprite_" keys, what a run holds in memory against what the store holds for
// the next run, stored values that cannot be read, and failed writes.

#include "storage/CacheController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/LogCapture.h"
#include "engine/TestLoop.h"
#include "platform/MemorySettingsStore.h"
#include "storage/Hash.h"

namespace storage {
namespace {

using ::testing::IsEmpty;

constexpr const char* kAddress = "http://yks.localhost:8642/api/settings/?name=about_app";
constexpr const char* kPicture = "http://yks.localhost:8642/uploads/images/common/sliders/1.jpg";

// Four pixels: red, green, blue and a half-transparent grey, so a swapped channel or a lost alpha
// shows up when rgba() is compared.
std::shared_ptr<const engine::Picture> MakeSprite(uint8_t shade) {
  return std::make_shared<const engine::Picture>(
      2, 2,
      std::vector<uint8_t>{shade, 0, 0, 255, 0, shade, 0, 255, 0, 0, shade, 255, shade, shade,
                           shade, 128});
}

// One run of the app: a scene with the records and cache controllers on the
// store the test keeps across runs.
struct AppRun {
  explicit AppRun(platform::SettingsStore& store) {
    // The store is installed before any controller exists, so nothing in the scene runs without
    // one.
    platform::Platform::Install({.settings = &store});
    engine::GameObject& object = loop.scene().CreateObject("Database");
    // Texts and records are encoded and decoded through this component, so the cache needs it in
    // the scene.
    object.AddComponent<DatabaseController>();
    cache = &object.AddComponent<CacheController>();
  }
  ~AppRun() { platform::Platform::Uninstall(); }

  template <class T>
  T Await(engine::Task<T> task) {
    // Runs the loop until the task is done, because worker results come back through it. Result()
    // then hands over the value or throws the error the task ended with.
    EXPECT_TRUE(loop.RunUntilWorkDone([&] { return task.IsDone(); }));
    return task.Result();
  }

  engine::TestLoop loop;
  CacheController* cache = nullptr;
};

class CacheControllerTest : public ::testing::Test {
 protected:
  void Restart() {
    // The old run goes first, so its destructor uninstalls the platform before the new run
    // installs it again. In the other order the new run would lose its platform. The store is a
    // member of the fixture and keeps its values.
    run.reset();
    run.emplace(store);
  }
  CacheController& cache() { return *run->cache; }
  template <class T>
  T Await(engine::Task<T> task) {
    return run->Await(std::move(task));
  }

  // Declared before run, which holds on to it: members are built in this order and destroyed in
  // reverse, so the store outlives each run.
  platform::MemorySettingsStore store;
  std::optional<AppRun> run{std::in_place, store};
};

// A missing key gives none, not the empty text that an unreadable value gives, and the miss itself
// is not remembered.
TEST_F(CacheControllerTest, TextNeverStoredIsNoneAndNothingIsEntered) {
  EXPECT_EQ(Await(cache().GetText(kAddress)), std::nullopt);
  EXPECT_THAT(cache().loadedURLs, IsEmpty());
  EXPECT_THAT(store.values, IsEmpty());
}

TEST_F(CacheControllerTest, SetTextStoresTheRecordFormUnderTheHashedKeyAndGetTextReturnsIt) {
  const std::string text = R"({"settings":[{"name":"about_app","value":"Hakkında"}]})";
  Await(cache().SetText(kAddress, text));
  const std::string key = "text_" + Hash::MD5(kAddress);
  ASSERT_EQ(store.values.count(key), 1u);
  // A text is stored as a string root of the record encoding.
  EXPECT_EQ(Serializer::DeSerialize<std::string>(Serializer::Base64DecodeSync(store.values[key])),
            text);
  EXPECT_EQ(store.flushes, 0);  // writes do not flush
  EXPECT_EQ(Await(cache().GetText(kAddress)), text);

  // Without hashing the address itself is the key.
  Await(cache().SetText("plain", "düz", false));
  EXPECT_EQ(store.values.count("text_plain"), 1u);
  EXPECT_EQ(Await(cache().GetText("plain", false)), "düz");
  // Texts are hashed by default, so this call looks for "text_" plus a digest and misses
  // "text_plain".
  EXPECT_EQ(Await(cache().GetText("plain")), std::nullopt);  // hashed: another key
}

// The read after the restart makes the entry, and both later writes find it there and change the
// store alone. The last restart drops the map, so the read reaches "newest".
TEST_F(CacheControllerTest, ATextOnceHeldStaysForTheRunAndTheNewerOneComesWithTheNextRun) {
  Await(cache().SetText(kAddress, "old"));
  Restart();
  EXPECT_EQ(Await(cache().GetText(kAddress)), "old");  // read from the store, then held
  Await(cache().SetText(kAddress, "newer"));
  EXPECT_EQ(Await(cache().GetText(kAddress)), "old");
  Await(cache().SetText(kAddress, "newest"));
  EXPECT_EQ(Await(cache().GetText(kAddress)), "old");
  Restart();
  EXPECT_EQ(Await(cache().GetText(kAddress)), "newest");
}

// Here a write, not a read, makes the entry: "first" is entered, "second" only replaces the stored
// value.
TEST_F(CacheControllerTest, TheFirstWriteOfARunIsWhatTheRunHolds) {
  Await(cache().SetText(kAddress, "first"));
  Await(cache().SetText(kAddress, "second"));
  EXPECT_EQ(Await(cache().GetText(kAddress)), "first");
  Restart();
  EXPECT_EQ(Await(cache().GetText(kAddress)), "second");
}

TEST_F(CacheControllerTest, RecordsComeBackAsTheSameObjectInTheRunAndAsACopyInTheNext) {
  auto unit = std::make_shared<TestUnit>();
  unit->id = 12;
  unit->name = "Matematik Deneme 3";
  // This miss enters nothing, which leaves the key free for SetObject to enter the unit itself.
  EXPECT_EQ(Await(cache().GetObject<TestUnit>(kAddress)), nullptr);
  Await(cache().SetObject(kAddress, unit));
  // Compares pointers: the map shares the caller's object, so a change made through one is seen
  // through the other until the run ends.
  EXPECT_EQ(Await(cache().GetObject<TestUnit>(kAddress)), unit);
  Restart();
  const auto loaded = Await(cache().GetObject<TestUnit>(kAddress));
  ASSERT_TRUE(loaded);
  // A new run has only the stored form, so it builds another object with equal fields.
  EXPECT_NE(loaded, unit);
  EXPECT_EQ(loaded->id, 12);
  EXPECT_EQ(loaded->name, "Matematik Deneme 3");
  // Held now: the same object again.
  EXPECT_EQ(Await(cache().GetObject<TestUnit>(kAddress)), loaded);
}

// A std::string does not match the shared_ptr parameter of the template, so the text overload is
// chosen. The restart makes GetText read the stored form instead of the held text.
TEST_F(CacheControllerTest, ATextGivenToSetObjectIsATextEntry) {
  Await(cache().SetObject(kAddress, std::string("{\"total\":0}")));
  Restart();
  EXPECT_EQ(Await(cache().GetText(kAddress)), "{\"total\":0}");
}

// The two values fail at different stages: "%%%" is not Base64 at all, while the other decodes
// well but holds a string where a TestUnit is expected.
TEST_F(CacheControllerTest, AStoredRecordThatCannotBeReadGivesAFreshRecordAndEntersIt) {
  const std::string key = "text_" + Hash::MD5(kAddress);
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not Base64", "%%%"},
      {"a text", DatabaseController::SerializeSync(std::string("metin"))},
  };
  for (const auto& [name, stored] : cases) {
    SCOPED_TRACE(name);
    // Each case needs a new run, or the record held from the case before would be returned and the
    // store never read.
    Restart();
    // Written straight to the store, past the cache, as if an earlier run had left it there.
    store.values[key] = stored;
    const auto loaded = Await(cache().GetObject<TestUnit>(kAddress));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->id, TestUnit{}.id);
    EXPECT_EQ(loaded->name, "");
    // The same pointer twice shows that the default record was entered and not built again.
    EXPECT_EQ(Await(cache().GetObject<TestUnit>(kAddress)), loaded);
  }
}

TEST_F(CacheControllerTest, AStoredTextThatCannotBeReadGivesTheFreshDefaultAndEntersIt) {
  const std::string key = "text_" + Hash::MD5(kAddress);
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not Base64", "%%%"},
      {"another type", DatabaseController::SerializeSync(core::GameData{})},
  };
  for (const auto& [name, stored] : cases) {
    SCOPED_TRACE(name);
    Restart();
    store.values[key] = stored;
    // Made anew for each case and before the read, so the count below covers this one read.
    engine::LogCapture log;
    // The key exists, so the answer is an empty text and not none.
    EXPECT_EQ(Await(cache().GetText(kAddress)), "");
    EXPECT_EQ(cache().loadedURLs.count(key), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "cannot be read"), 1);
  }
}

TEST_F(CacheControllerTest, APictureIsStoredAsBase64OfItsPngAndReadBackInTheNextRun) {
  const auto sprite = MakeSprite(200);
  Await(cache().SetSprite(kPicture, sprite, true));
  const std::string key = "sprite_" + Hash::MD5(kPicture);
  ASSERT_EQ(store.values.count(key), 1u);
  const auto png = Serializer::Base64DecodeSync(store.values[key]);
  // A PNG file starts with one non-ASCII byte followed by the letters PNG, hence bytes 1 to 3.
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  EXPECT_EQ(Await(cache().GetSprite(kPicture, true)), sprite);  // the same picture
  // Pictures are not hashed by default, unlike texts, so this looks under the plain address.
  EXPECT_EQ(Await(cache().GetSprite(kPicture)), nullptr);       // not hashed: no such entry

  Restart();
  const auto loaded = Await(cache().GetSprite(kPicture, true));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->width(), 2);
  // Equal pixels after a restart show that the whole path, PNG and Base64 both ways, loses
  // nothing.
  EXPECT_EQ(loaded->rgba(), sprite->rgba());
  EXPECT_EQ(Await(cache().GetSprite(kPicture, true)), loaded);
}

// Both keys end in the same digest, and only the prefix keeps the two values apart.
TEST_F(CacheControllerTest, APictureAndATextOfTheSameAddressAreTwoEntries) {
  const auto sprite = MakeSprite(90);
  Await(cache().SetSprite(kPicture, sprite, true));
  Await(cache().SetText(kPicture, "caption"));
  const std::string digest = Hash::MD5(kPicture);
  EXPECT_EQ(store.values.count("sprite_" + digest), 1u);
  EXPECT_EQ(store.values.count("text_" + digest), 1u);
  Restart();
  EXPECT_EQ(Await(cache().GetText(kPicture)), "caption");
  const auto loaded = Await(cache().GetSprite(kPicture, true));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->rgba(), sprite->rgba());
}

// The cases stop at different points: the first fails as Base64, the second decodes to three bytes
// that are no picture, the third decodes to no bytes. All of them give none rather than an error.
TEST_F(CacheControllerTest, AStoredPictureThatIsNoPictureIsNoneUntilANewDownloadIsStored) {
  const std::string key = "sprite_" + Hash::MD5(kPicture);
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not Base64", "%%%"},
      {"not a picture", Serializer::Base64EncodeSync(std::vector<uint8_t>{'<', 'h', '>'})},
      {"empty", ""},
  };
  for (const auto& [name, stored] : cases) {
    SCOPED_TRACE(name);
    Restart();
    store.values[key] = stored;
    EXPECT_EQ(Await(cache().GetSprite(kPicture, true)), nullptr);
    ASSERT_EQ(cache().loadedSprites.count(key), 1u);  // a none entry
    // The caller downloads again and stores it; the next read finds it.
    const auto fresh = MakeSprite(30);
    // The null entry stays in the map, since a write does not replace an entry, but the store gets
    // the new picture.
    Await(cache().SetSprite(kPicture, fresh, true));
    const auto loaded = Await(cache().GetSprite(kPicture, true));
    ASSERT_TRUE(loaded);
    // Compares pixels, not pointers: the null entry sends the read to the store, which decodes a
    // new object.
    EXPECT_EQ(loaded->rgba(), fresh->rgba());
  }
}

TEST_F(CacheControllerTest, AFailedPictureWriteLeavesTheStoredPictureAsItWas) {
  Await(cache().SetSprite(kPicture, MakeSprite(10), true));
  const std::string key = "sprite_" + Hash::MD5(kPicture);
  const std::string before = store.values[key];
  Restart();
  auto write = cache().SetSprite(kPicture, nullptr, true);
  // The call itself does not throw; the task keeps the exception until Result() is asked for it.
  ASSERT_TRUE(run->loop.RunUntilWorkDone([&] { return write.IsDone(); }));
  EXPECT_THROW(write.Result(), std::invalid_argument);
  EXPECT_EQ(store.values[key], before);
  // The restart emptied the map, so an entry here could only come from the failed write.
  EXPECT_THAT(cache().loadedSprites, IsEmpty());
}

// Both addresses must get the same digest from Hash::MD5 for this to hold; the second then reads
// the entry that the first one made.
TEST_F(CacheControllerTest, AddressesThatDifferOnlyOutsideAsciiShareAnEntry) {
  Await(cache().SetText("http://yks.localhost/ğ", "shared"));
  EXPECT_EQ(Await(cache().GetText("http://yks.localhost/ş")), "shared");
}

}  // namespace
}  // namespace storage
