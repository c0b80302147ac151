#include "engine/SvgSize.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <string>

namespace engine {
namespace {

// The root element opens within the first few hundred bytes of our pictures;
// a generous window still keeps the read to one small block.
constexpr size_t kHeaderBytes = 4096;

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The root element's opening tag, "<svg ... >", or empty. Comments are
// skipped; the XML declaration and other markup before it are not the root.
std::string_view RootTag(std::string_view svg) {
  for (size_t at = svg.find('<'); at != std::string_view::npos; at = svg.find('<', at + 1)) {
    const std::string_view rest = svg.substr(at);
    if (rest.starts_with("<!--")) {
      const size_t end = svg.find("-->", at + 4);
      if (end == std::string_view::npos) return {};
      at = end + 2;
      continue;
    }
    if (!rest.starts_with("<svg") || rest.size() == 4 || (!IsSpace(rest[4]) && rest[4] != '>'))
      continue;
    const size_t end = rest.find('>');
    return end == std::string_view::npos ? std::string_view() : rest.substr(0, end + 1);
  }
  return {};
}

// The value of attribute `name` in `tag`, without its quotes, or none.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // Whole attribute names only: "stroke-width" is not "width".
    if (at == 0 || !IsSpace(tag[at - 1])) continue;
    size_t i = at + name.size();
    while (i < tag.size() && IsSpace(tag[i]))
      ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && IsSpace(tag[i]))
      ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
    const size_t close = tag.find(tag[i], i + 1);
    if (close == std::string_view::npos) return std::nullopt;
    return tag.substr(i + 1, close - i - 1);
  }
  return std::nullopt;
}

// A length in pixels ("48", "48.5", "48px"), or none for other units.
std::optional<float> Pixels(std::string_view value) {
  while (!value.empty() && IsSpace(value.front()))
    value.remove_prefix(1);
  while (!value.empty() && IsSpace(value.back()))
    value.remove_suffix(1);
  float number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || !std::isfinite(number) || number <= 0) return std::nullopt;
  const std::string_view unit(end, static_cast<size_t>(value.data() + value.size() - end));
  if (!unit.empty() && unit != "px") return std::nullopt;
  return std::ceil(number);
}

}  // namespace

std::optional<Vector2> SvgSize::Parse(std::string_view svg) {
  const std::string_view tag = RootTag(svg);
  if (tag.empty()) return std::nullopt;
  const auto width = Attribute(tag, "width");
  const auto height = Attribute(tag, "height");
  if (!width || !height) return std::nullopt;
  const auto w = Pixels(*width);
  const auto h = Pixels(*height);
  if (!w || !h) return std::nullopt;
  return Vector2{*w, *h};
}

std::optional<Vector2> SvgSize::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string header(kHeaderBytes, '\0');
  in.read(header.data(), static_cast<std::streamsize>(header.size()));
  header.resize(static_cast<size_t>(in.gcount()));
  return Parse(header);
}

}  // namespace engine
