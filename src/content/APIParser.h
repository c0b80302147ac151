#pragma once
// APIParser: the entry points through which screens ask for content. Each
// call starts one read of APIController or JsonController and returns at
// once; the read fills the content store (JsonController) and tells the
// screen that lists it. Only ParseFreeTests hands out its task to wait for.
//
// One controller in the scene for the whole run (Singleton). Main thread
// only. REQUIRES: an APIController and a JsonController in the scene, and a
// DatabaseController for the free tests (solved flags).
// Failure: as the reads: no text or record ends the read with an error line
// and the store as it was; nothing is shown.

#include "core/Singleton.h"
#include "engine/Task.h"

namespace content {

class APIParser : public core::Singleton<APIParser> {
 public:
  // Free test page `page`: each unit of the page, with its solved-flag record
  // made, goes to the test list newest first (by creationTime), then is
  // appended to JsonController::testUnits. A page that does not read (not
  // JSON, or an answer letter outside A to E) lists nothing.
  engine::Task<> ParseFreeTests(int page);
  // The exams and sliders bodies through the text cache, into examDates and
  // sliders.
  void ParseExams();
  void ParseSliders();
  void ParseAnnouncements();
  void ParseLectures();                                        // page 0, then the pages after it
  void ParsePublications();                                    // page 0
  void ParseOtherApps();                                       // page 0
  void ParseTopics(bool parseFlashCards, bool requestServer);  // page 0, then on
  void ParseNotificationAds();

  static void RegisterClass();

 private:
  engine::Task<> ReadExams();
  engine::Task<> ReadSliders();
};

}  // namespace content
