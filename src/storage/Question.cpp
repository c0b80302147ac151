/*
 * Turns answer letters into choices and stores the choices' texts.
 */
#include "storage/Question.h"

#include <stdexcept>

namespace storage {

QuestionAnswer Question::ParseAnswer(std::string_view key) {
  if (key.size() == 1) {
    const char letter =
        key[0] >= 'a' && key[0] <= 'e' ? static_cast<char>(key[0] - 'a' + 'A') : key[0];
    // The choices are numbered from A = 0, so "c" becomes 'C' and then 2.
    if (letter >= 'A' && letter <= 'E') return static_cast<QuestionAnswer>(letter - 'A');
  }
  throw std::invalid_argument("\"" + std::string(key) + "\" is not an answer letter A to E");
}

void Question::AddAnswer(QuestionAnswer answer, std::string_view text) {
  // Text made up of line feeds alone ends as an empty string.
  while (!text.empty() && text.back() == '\n')
    text.remove_suffix(1);
  answers[answer] = std::string(text);
}

}  // namespace storage
