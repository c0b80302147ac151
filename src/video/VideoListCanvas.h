#pragma once
// VideoListCanvas: the lecture screen. The content store waits for it to be
// loaded before it tells its PlaylistPanel that every lecture has arrived.
// For now it is the screen alone; its playlist and video panels come with the
// screen. Main thread only.

#include "ui/UICanvas.h"

namespace video {

class VideoListCanvas : public ui::UICanvas {
 public:
  static void RegisterClass();
};

}  // namespace video
