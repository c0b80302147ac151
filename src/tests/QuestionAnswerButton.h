#pragma once
// QuestionAnswerButton: one of the five answer buttons of the test screen,
// standing for the letter `type`. It shows the option text in `answer` and
// colours its fill for the state of the answer: white (None), `correctColor`,
// `wrongColor` or `waitingColor`. A tap reaches the TestScreenPanel above it
// (AnswerQuestion) only while `clickable`; the panel turns that off while an
// answer waits. Lives on the button's object, next to its engine::Button;
// belongs to the UI tree. Main thread only.
//
// Layout fields besides those named above: `fill` (the image that is
// coloured; none: the Image on this object), `letter` (the label of the
// letter, optional), `textColor` and `markedTextColor` (the colour of the
// labels on a white or waiting fill, and on a right or wrong one, where white
// text reads better).

#include <cstdint>
#include <string>

#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/ComponentRef.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "storage/QuestionAnswer.h"
#include "ui/UIElement.h"

namespace tests {

class QuestionAnswerButton : public ui::UIElementOf<engine::Button> {
 public:
  enum class Color : int32_t { None = 0, Correct = 1, Wrong = 2, Waiting = 3 };

  storage::QuestionAnswer type = storage::QuestionAnswer::A;
  engine::ComponentRef<engine::Text> answer;
  // Taps are taken only when true.
  bool clickable = true;
  engine::Color waitingColor{0xF9, 0xA8, 0x25, 0xFF};
  engine::Color wrongColor{0xC6, 0x28, 0x28, 0xFF};
  engine::Color correctColor{0x2E, 0x7D, 0x32, 0xFF};

  engine::ComponentRef<engine::Image> fill;
  engine::ComponentRef<engine::Text> letter;
  engine::Color textColor{0x1F, 0x29, 0x33, 0xFF};
  engine::Color markedTextColor{0xFF, 0xFF, 0xFF, 0xFF};

  // Shows `answerText` as the option text and sets the colour None.
  void Initialize(std::string answerText);
  // Sets the fill to white, then to the colour of `color` (None stays white).
  void SetColor(Color color);
  // The colour set last.
  Color color() const { return color_; }

  // Listens to the button's clicks.
  void Awake() override;

  static void RegisterClass();

 private:
  // A tap: AnswerQuestion(type) on the panel above, when clickable.
  void Clicked();
  engine::Image* Fill() const;

  Color color_ = Color::None;
};

}  // namespace tests
