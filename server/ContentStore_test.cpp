// Loading the content folder: the fixture's themes and bodies, and each way a folder is
// refused at start-up with a message that names the folder or file at fault.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/ScratchFolder.h"
#include "server/ContentStore.h"
#include "server/TestServer.h"

namespace devserver {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The parent folders are made first because an ofstream does not create them, and a failed open
// would go unnoticed here. An existing file is overwritten.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

TEST(ContentStore, LoadsEachThemeFolderWithTheFilesItHas) {
  ContentStore store = ContentStore::Load(TestServer::FixtureContent());
  // ElementsAre also checks the order, so the names must come out as kpss, then yks.
  EXPECT_THAT(store.ThemeNames(), ElementsAre("kpss", "yks"));  // common/ is no theme
  const ThemeContent* kpss = store.Theme("kpss");
  ASSERT_NE(kpss, nullptr);
  EXPECT_NE(kpss->Body("exams.json"), nullptr);
  // A file that the theme's folder lacks is no load error; its body is simply null.
  EXPECT_EQ(kpss->Body("topics.json"), nullptr);
  // kpss gets the shared picture folder alone, while yks below has two entries in its list.
  EXPECT_EQ(kpss->pictureFolders,
            std::vector<fs::path>{TestServer::FixtureContent() / "common" / "images"});
  EXPECT_EQ(store.Theme("yks")->pictureFolders.size(), 2u);
  EXPECT_EQ(store.Theme("yds"), nullptr);
}

TEST(ContentStore, RefusesFoldersThatCannotServeWithTheFaultNamed) {
  struct Case {
    std::string name;
    // The argument is an empty scratch folder. The result may be that folder, something inside it
    // or a path that was never created.
    std::function<fs::path(const fs::path&)> make;  // builds the folder to load
    std::string message;
  };
  const std::vector<Case> cases = {
      {"missing", [](const fs::path& root) { return root / "nowhere"; }, "does not exist"},
      {"a file",
       [](const fs::path& root) {
         Write(root / "file.json", "{}");
         return root / "file.json";
       },
       "is not a folder"},
      {"empty", [](const fs::path& root) { return root; }, "holds no theme folder"},
      {"only common and odd names",
       [](const fs::path& root) {
         // None of these three names counts as a theme: common is shared, Yks has a capital and
         // .git starts with a dot. The folder is therefore refused with the same message as an
         // empty one.
         fs::create_directories(root / "common" / "images");
         fs::create_directories(root / "Yks");
         fs::create_directories(root / ".git");
         return root;
       },
       "holds no theme folder"},
      {"broken JSON",
       [](const fs::path& root) {
         Write(root / "yks" / "exams.json", R"({"exams": [)");
         return root;
       },
       "exams.json: not valid JSON"},
      {"wrong shape",
       [](const fs::path& root) {
         // This is valid JSON, so the parse succeeds and the refusal comes from the shape check:
         // the top level is an array where an object is wanted.
         Write(root / "yks" / "topics.json", R"([{"id": 1}])");
         return root;
       },
       "topics.json: expected an object with a \"topics\" list"},
      {"list not an array",
       [](const fs::path& root) {
         // Here the key is present but holds an object, so finding the key is not enough to pass.
         Write(root / "yks" / "sliders.json", R"({"sliders": {}})");
         return root;
       },
       "sliders.json: expected an object with a \"sliders\" list"},
      {"a topic's body without its list",
       [](const fs::path& root) {
         // Entry 12 is well formed, and its empty list is accepted, so the message has to point at
         // entry 13.
         Write(root / "yks" / "handy_flash_cards.json",
               R"({"12": {"handy_flash_cards": []}, "13": {"cards": []}})");
         return root;
       },
       "handy_flash_cards.json: entry \"13\": expected an object with a \"handy_flash_cards\""},
      {"settings not by name",
       [](const fs::path& root) {
         Write(root / "yks" / "settings.json", R"({"settings": []})");
         return root;
       },
       "settings.json: entry \"settings\": expected an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case keeps the files of one case from deciding the outcome of the
    // next.
    platform::ScratchFolder folder;
    const fs::path content = c.make(folder.path());
    try {
      ContentStore::Load(content);
      // Reached only when Load returns. An exception of another type is not caught below and fails
      // the test through the framework.
      ADD_FAILURE() << "loaded";
    } catch (const ContentStore::LoadError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.message));
      EXPECT_THAT(error.what(), HasSubstr(content.string()));
      // The devserver reports a load error as one line on stderr, so the message itself must hold
      // no newline.
      EXPECT_THAT(error.what(), Not(HasSubstr("\n")));
    }
  }
}

}  // namespace
}  // namespace devserver
