/*
 * Counts the content store's end-of-fetch calls and registers the class, its base and that method
 * by name.
 */
#include "video/PlaylistPanel.h"

#include "engine/ClassRegistry.h"

namespace video {

void PlaylistPanel::Lecture_FetchDone() {
  ++lectureFetchDoneCount;
}

void PlaylistPanel::RegisterClass() {
  engine::ClassRegistry::Register<PlaylistPanel>("PlaylistPanel")
      .Base<ui::UIPanel>()
      .Method("Lecture_FetchDone", &PlaylistPanel::Lecture_FetchDone);
}

}  // namespace video
