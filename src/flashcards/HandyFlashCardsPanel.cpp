/*
 * Appends each topic it is handed to a list, and registers the panel class by name.
 */
#include "flashcards/HandyFlashCardsPanel.h"

#include <utility>

#include "engine/ClassRegistry.h"

namespace flashcards {

void HandyFlashCardsPanel::CreateFlashcardElement(std::shared_ptr<storage::Topic> topic,
                                                  bool isPersonal) {
  // Nothing is filtered: a null or repeated topic still gets its own entry.
  createdElements.push_back({std::move(topic), isPersonal});
}

void HandyFlashCardsPanel::RegisterClass() {
  engine::ClassRegistry::Register<HandyFlashCardsPanel>("HandyFlashCardsPanel").Base<ui::UIPanel>();
}

}  // namespace flashcards
