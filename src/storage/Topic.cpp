/*
 * Derives a topic's integer key from its name: the UTF-8 name becomes UTF-16 units, the units are
 * hashed, and the topic's flags alter the hash. The id is a stored field, so changing a constant
 * or a step here would give a name a different key from the one already saved.
 */
#include "storage/Topic.h"

#include <vector>

namespace storage {
namespace {

// UTF-16 code units of a UTF-8 text; a malformed byte counts as U+FFFD.
std::vector<uint16_t> Utf16Units(std::string_view text) {
  std::vector<uint16_t> units;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<uint8_t>(text[i]);
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    uint32_t code = length == 1   ? lead
                    : length == 2 ? lead & 0x1F
                    : length == 3 ? lead & 0x0F
                                  : lead & 0x07;
    bool valid = length != 0 && i + length <= text.size();
    for (size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<uint8_t>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    if (!valid) {
      // Only one byte is skipped, so a valid character right after a broken lead is still read.
      units.push_back(0xFFFD);
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      // Splits into a surrogate pair: U+1F600 leaves 0xF600, giving 0xD83D and 0xDE00.
      code -= 0x10000;
      units.push_back(static_cast<uint16_t>(0xD800 + (code >> 10)));
      units.push_back(static_cast<uint16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      units.push_back(static_cast<uint16_t>(code));
    }
    i += length;
  }
  return units;
}

// 32-bit arithmetic that wraps around, as the key was always computed.
int32_t Wrap(uint32_t value) {
  return static_cast<int32_t>(value);
}

}  // namespace

int32_t Topic::NameHash(std::string_view name) {
  uint32_t h1 = 5381;
  uint32_t h2 = 5381;
  const std::vector<uint16_t> units = Utf16Units(name);
  // Even positions feed h1 and odd ones h2; a zero unit ends the text. For "abc", h1 takes a and
  // c, h2 takes b.
  for (size_t i = 0; i < units.size() && units[i] != 0; i += 2) {
    h1 = (h1 * 33u) ^ units[i];
    if (i + 1 >= units.size() || units[i + 1] == 0) break;
    h2 = (h2 * 33u) ^ units[i + 1];
  }
  return Wrap(h1 + h2 * 1566083941u);
}

int32_t Topic::GetUniqueId(bool isPersonal) const {
  uint32_t h = static_cast<uint32_t>(NameHash(name));
  // The order matters: the personal bit is flipped before the shift moves it.
  if (isPersonal) h ^= 8u;
  if (fromDatabase) h = (h << 1) ^ 0x35u;
  return Wrap(h);
}

void Topic::CheckId(bool isPersonal) {
  // Name and fromDatabase must be set before this call, since a later change leaves the id as it
  // is.
  if (id == 0) id = GetUniqueId(isPersonal);
}

}  // namespace storage
