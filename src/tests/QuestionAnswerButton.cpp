/*
 * Paints an answer button for its state and passes its taps upward. Awake connects the click,
 * Clicked filters it by `clickable`, and the panel found among the parents decides what the answer
 * means and calls back into SetColor. The button judges nothing itself: its colour and `clickable`
 * are separate states, and Initialize resets only the colour, so the panel has to set `clickable`
 * on its own.
 */
#include "tests/QuestionAnswerButton.h"

#include <memory>

#include "engine/ClassRegistry.h"
#include "tests/TestScreenPanel.h"

namespace tests {
namespace {

constexpr engine::Color kWhite{0xFF, 0xFF, 0xFF, 0xFF};

}  // namespace

void QuestionAnswerButton::Initialize(std::string answerText) {
  if (engine::Text* label = answer.get()) label->text = std::move(answerText);
  SetColor(Color::None);
}

void QuestionAnswerButton::SetColor(Color color) {
  color_ = color;
  engine::Image* image = Fill();
  if (image != nullptr) image->color = kWhite;
  // Waiting does not count as marked: its labels keep textColor, as on a white fill, and only
  // Correct and Wrong switch them to markedTextColor.
  const bool marked = color == Color::Correct || color == Color::Wrong;
  if (image != nullptr) {
    switch (color) {
      case Color::Correct:
        image->color = correctColor;
        break;
      case Color::Wrong:
        image->color = wrongColor;
        break;
      case Color::Waiting:
        image->color = waitingColor;
        break;
      case Color::None:
        break;
    }
  }
  const engine::Color labels = marked ? markedTextColor : textColor;
  if (engine::Text* label = answer.get()) label->color = labels;
  if (engine::Text* label = letter.get()) label->color = labels;
}

void QuestionAnswerButton::Awake() {
  if (!HasElement()) return;  // a layout without the button: nothing to listen to
  // The listener holds a reference that is looked up at each click instead of a raw `this`, so a
  // click after the button is gone does nothing.
  engine::ComponentRef<QuestionAnswerButton> self(this);
  element().onClick.AddListener([self] {
    if (QuestionAnswerButton* button = self.get()) button->Clicked();
  });
}

void QuestionAnswerButton::Clicked() {
  if (!clickable) return;
  if (auto* panel = gameObject().GetComponentInParent<TestScreenPanel>()) {
    panel->AnswerQuestion(type);  // runs on through its wait
  }
}

engine::Image* QuestionAnswerButton::Fill() const {
  // An assigned `fill` wins; the Image on this object is only the fallback and may be null too,
  // which SetColor checks for.
  if (engine::Image* image = fill.get()) return image;
  return gameObject().GetComponent<engine::Image>();
}

void QuestionAnswerButton::RegisterClass() {
  engine::ClassRegistry::Register<QuestionAnswerButton>("QuestionAnswerButton")
      .Base<ui::UIElement>()
      .Field("type", &QuestionAnswerButton::type)
      .Field("answer", &QuestionAnswerButton::answer)
      .Field("clickable", &QuestionAnswerButton::clickable)
      .Field("waitingColor", &QuestionAnswerButton::waitingColor)
      .Field("wrongColor", &QuestionAnswerButton::wrongColor)
      .Field("correctColor", &QuestionAnswerButton::correctColor)
      .Field("fill", &QuestionAnswerButton::fill)
      .Field("letter", &QuestionAnswerButton::letter)
      .Field("textColor", &QuestionAnswerButton::textColor)
      .Field("markedTextColor", &QuestionAnswerButton::markedTextColor);
}

}  // namespace tests
