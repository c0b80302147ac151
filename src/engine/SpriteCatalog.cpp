/*
 * Keeps one process-wide catalogue pointer; while it is null, Current returns a constant fallback,
 * so callers get a usable reference before any Install.
 */
#include "engine/SpriteCatalog.h"

namespace engine {
namespace {

class NoSprites final : public SpriteCatalog {
 public:
  std::optional<Vector2> SpriteSize(std::string_view) const override { return std::nullopt; }
};

const NoSprites kNone;
const SpriteCatalog* installed = nullptr;

}  // namespace

const SpriteCatalog& SpriteCatalog::Current() {
  return installed != nullptr ? *installed : kNone;
}

void SpriteCatalog::Install(const SpriteCatalog* catalog) {
  installed = catalog;
}

}  // namespace engine
