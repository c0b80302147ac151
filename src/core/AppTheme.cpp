/*
 * Keeps one pointer to the publisher's own variable; a withdrawal by a source since replaced
 * changes nothing.
 */
#include "core/AppTheme.h"

namespace core {
namespace {

const Theme* published = nullptr;

}  // namespace

Theme AppTheme::Get() {
  return published != nullptr ? *published : Theme::Normal;
}

void AppTheme::Publish(const Theme* source) {
  published = source;
}

void AppTheme::Withdraw(const Theme* source) {
  if (published == source) published = nullptr;
}

}  // namespace core
