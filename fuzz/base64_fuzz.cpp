// Fuzz target for Base64, the text form of stored records.
//
// Decoding either fails with Base64Error or succeeds, and then the text was the one canonical
// encoding of its bytes (with "-" and "_" read as "+" and "/"). Any bytes encode to text that
// decodes back to them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/Base64.h"
#include "storage/Base64Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace storage;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    std::vector<std::uint8_t> bytes = Base64::Decode(text);
    std::string standard(text);
    for (char& c : standard) {
      if (c == '-') c = '+';
      if (c == '_') c = '/';
    }
    if (Base64::Encode(bytes) != standard) __builtin_trap();
  } catch (const Base64Error&) {
  }
  std::span<const std::uint8_t> input(data, size);
  std::vector<std::uint8_t> back = Base64::Decode(Base64::Encode(input));
  if (back.size() != size || !std::equal(back.begin(), back.end(), data)) __builtin_trap();
  return 0;
}
