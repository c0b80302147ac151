#pragma once
// PlaylistPanel: the playlist list of the lecture screen, one card per
// lecture of the chosen category. The content store calls Lecture_FetchDone
// once every page of lectures has arrived and the lecture screen exists
// (through content::ContentScreens). For now it counts those calls; the cards
// and categories come with the screen. Found by class (ui::UIPanel::Find).
// Main thread only.

#include "ui/UIPanel.h"

namespace video {

class PlaylistPanel : public ui::UIPanel {
 public:
  // How many times Lecture_FetchDone was called.
  int lectureFetchDoneCount = 0;

  // Every lecture has arrived (JsonController::lectures).
  void Lecture_FetchDone();

  static void RegisterClass();
};

}  // namespace video
