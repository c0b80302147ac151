#include "content/ContentScreens.h"

namespace content {
namespace {

// No screens in this build: nothing to tell, nothing loaded.
class NoScreens final : public ContentScreens {
 public:
  void SpawnTestElement(const std::shared_ptr<storage::TestUnit>&) override {}
  bool IsFlashCardsScreenLoaded() override { return false; }
  void CreateFlashcardElement(const std::shared_ptr<storage::Topic>&, bool) override {}
  bool IsLectureScreenLoaded() override { return false; }
  void LectureFetchDone() override {}
  void CreateAppElement(const std::shared_ptr<App>&) override {}
  void CreatePublicationElement(const std::shared_ptr<Publication>&) override {}
};

ContentScreens*& Installed() {
  static ContentScreens* installed = nullptr;
  return installed;
}

}  // namespace

void ContentScreens::Install(ContentScreens* screens) {
  Installed() = screens;
}

void ContentScreens::Uninstall() {
  Installed() = nullptr;
}

ContentScreens& ContentScreens::Current() {
  // Static, so the returned reference outlives the call. The pointer is looked up on each call: a
  // reference taken before Install or Uninstall still names the earlier object.
  static NoScreens none;
  ContentScreens* installed = Installed();
  return installed != nullptr ? *installed : none;
}

}  // namespace content
