#pragma once
// MainMenuCanvas: the home screen. The first time it is shown in a run it
// starts the reads of the home content (announcements, exams, sliders,
// lectures, and the topics without their cards) and the full load of the
// stored records (unless they are loaded already); every showing hides the
// code-scanner entry in the KPSS build and installs the back action, which
// asks after 0.2 s whether to leave the app. Its entries
// open other screens by class name; an entry whose screen is not part of this
// build yet says so in a message box. Main thread only.

#include <string>

#include "engine/ObjectRef.h"
#include "engine/Task.h"
#include "ui/UICanvas.h"

namespace home {

class MainMenuCanvas : public ui::UICanvas {
 public:
  // Whether the first-showing work has been done.
  bool didAsyncRun = false;
  // The code-scanner entry.
  engine::ObjectRef qrCode;

  void OnShow() override;
  // Opens the screen `screenName`, or says that it is not there yet.
  void OpenEntry(std::string screenName);
  // The exit dialog: "Evet" saves and quits, "Hayır" closes, "Oy Ver" opens
  // the store page.
  engine::Task<> ShowExitDialog();

  static constexpr const char* kExitBody =
      "Pusulam uygulamasından çıkmak istiyor musunuz?\n\n<size=10>Çıkış yapmadan önce oy ver "
      "butonu ile 5 yıldız vererek çalışmalarımıza destek olabilirsiniz. :)</size>";
  static constexpr const char* kNotReadyBody = "Bu bölüm yakında uygulamaya eklenecek.";

  static void RegisterClass();
};

}  // namespace home
