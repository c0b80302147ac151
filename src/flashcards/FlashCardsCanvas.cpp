/*
 * Enters the flash card screen in the class registry by name, based on ui::UICanvas.
 */
#include "flashcards/FlashCardsCanvas.h"

#include "engine/ClassRegistry.h"

namespace flashcards {

void FlashCardsCanvas::RegisterClass() {
  engine::ClassRegistry::Register<FlashCardsCanvas>("FlashCardsCanvas").Base<ui::UICanvas>();
}

}  // namespace flashcards
