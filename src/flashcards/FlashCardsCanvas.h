#pragma once
// FlashCardsCanvas: the flash card categories screen (screen type
// FlashCards). The content store waits for it to be loaded before it hands
// the built-in topics to its HandyFlashCardsPanel. For now it is the screen
// alone; its panels' switching and the topic load come with the screen.
// Main thread only.

#include "ui/UICanvas.h"

namespace flashcards {

class FlashCardsCanvas : public ui::UICanvas {
 public:
  static void RegisterClass();
};

}  // namespace flashcards
