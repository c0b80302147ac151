#pragma once
// HandyFlashCardsPanel: the list of the server's and the built-in flash card
// topics on the flash card categories screen. The content store hands it a
// topic when the topic's first card page has arrived (isPersonal false) and
// each built-in topic once the screen exists (isPersonal true), through
// content::ContentScreens. For now it keeps what it was handed, in order; the
// category elements come with the screen. Found by class
// (ui::UIPanel::Find). Main thread only.

#include <memory>
#include <vector>

#include "storage/Topic.h"
#include "ui/UIPanel.h"

namespace flashcards {

class HandyFlashCardsPanel : public ui::UIPanel {
 public:
  struct CreatedElement {
    std::shared_ptr<storage::Topic> topic;
    bool isPersonal = false;
  };
  // The topics handed to CreateFlashcardElement, in call order.
  std::vector<CreatedElement> createdElements;

  // Adds one category element for `topic`.
  void CreateFlashcardElement(std::shared_ptr<storage::Topic> topic, bool isPersonal);

  static void RegisterClass();
};

}  // namespace flashcards
