#pragma once
// GameRestarter: asks the student to start the app again, for when it cannot
// go on (the account is signed in on another phone). Restart makes the scene
// object "GameRestarter" carrying one; once before its first frame it shows
// the message box "Bilgi" / "Lütfen devam etmek için uygulamayı yeniden
// başlatın." with the button "Tamam", which quits the app by the confirmed
// exit (AppHelper::QuitSafe: the records are saved first). The app never
// reloads itself. The object lives until the app ends. Main thread only.

#include <functional>

#include "core/AppHelper.h"
#include "core/GameBehaviour.h"

namespace ui {

class GameRestarter : public core::GameBehaviour {
 public:
  // A template only so that this header needs no more than the records
  // controller's declaration (QuitSafe's own requirement); callers include
  // "storage/DatabaseController.h".
  template <class RecordsController = storage::DatabaseController>
  static GameRestarter& Restart() {
    return MakeRestarter([] { core::AppHelper::QuitSafe<RecordsController>(); });
  }

  void Start() override;

  static void RegisterClass();

 private:
  static GameRestarter& MakeRestarter(std::function<void()> quit);

  std::function<void()> quit_;
};

}  // namespace ui
