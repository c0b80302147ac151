/*
 * Registers the canvas in the engine's class registry, based on ui::UICanvas.
 */
#include "video/VideoListCanvas.h"

#include "engine/ClassRegistry.h"

namespace video {

void VideoListCanvas::RegisterClass() {
  engine::ClassRegistry::Register<VideoListCanvas>("VideoListCanvas").Base<ui::UICanvas>();
}

}  // namespace video
