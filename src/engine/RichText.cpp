#include "engine/RichText.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

enum class TagKind { Size, Bold, Color };

// A piece of the source: text, or a tag that may turn out to be literal.
struct Token {
  std::string_view source;
  bool isTag = false;
  bool closing = false;
  TagKind kind = TagKind::Bold;
  float size = 0;
  Color color;
  bool matched = false;  // a tag with its partner; unmatched tags stay literal
};

Token TextToken(std::string_view source) {
  Token token;
  token.source = source;
  return token;
}

std::optional<float> ParseSize(std::string_view value) {
  float size = 0;
  const char* end = value.data() + value.size();
  auto [stop, error] = std::from_chars(value.data(), end, size);
  if (error != std::errc() || stop != end || !(size > 0) || !std::isfinite(size))
    return std::nullopt;
  return size;
}

// Reads the tag `body` (between '<' and '>') into `token`; false when it is no
// tag of the markup.
bool ReadTag(std::string_view body, Token& token) {
  token.closing = !body.empty() && body[0] == '/';
  if (token.closing) {
    body.remove_prefix(1);
    if (body == "b")
      token.kind = TagKind::Bold;
    else if (body == "size")
      token.kind = TagKind::Size;
    else if (body == "color")
      token.kind = TagKind::Color;
    else
      return false;
    return true;
  }
  if (body == "b") {
    token.kind = TagKind::Bold;
    return true;
  }
  if (body.starts_with("size=")) {
    auto size = ParseSize(body.substr(5));
    if (!size) return false;
    token.kind = TagKind::Size;
    token.size = *size;
    return true;
  }
  if (body.starts_with("color=")) {
    auto color = Color::FromHex(body.substr(6));
    if (!color) return false;
    token.kind = TagKind::Color;
    token.color = *color;
    return true;
  }
  return false;
}

std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  size_t textStart = 0;
  size_t at = 0;
  while ((at = text.find('<', at)) != std::string_view::npos) {
    const size_t close = text.find('>', at + 1);
    if (close == std::string_view::npos) break;
    Token tag;
    if (!ReadTag(text.substr(at + 1, close - at - 1), tag)) {
      ++at;  // not a tag: the '<' is text, and a tag may still start after it
      continue;
    }
    if (at > textStart) tokens.push_back(TextToken(text.substr(textStart, at - textStart)));
    tag.source = text.substr(at, close - at + 1);
    tag.isTag = true;
    tokens.push_back(tag);
    at = textStart = close + 1;
  }
  if (textStart < text.size()) tokens.push_back(TextToken(text.substr(textStart)));
  return tokens;
}

// Pairs each closing tag with the innermost open tag when that one is of the
// same kind; anything left unpaired stays literal.
void MatchTags(std::vector<Token>& tokens) {
  std::vector<size_t> open;
  for (size_t i = 0; i < tokens.size(); ++i) {
    Token& token = tokens[i];
    if (!token.isTag) continue;
    if (!token.closing) {
      open.push_back(i);
    } else if (!open.empty() && tokens[open.back()].kind == token.kind) {
      tokens[open.back()].matched = true;
      token.matched = true;
      open.pop_back();
    }
  }
}

void Append(std::vector<TextRun>& runs, std::string_view text, const TextRun& style) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().SameStyle(style)) {
    runs.back().text += text;
    return;
  }
  TextRun run = style;
  run.text = text;
  runs.push_back(std::move(run));
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text) {
  std::vector<Token> tokens = Tokenize(text);
  MatchTags(tokens);
  std::vector<TextRun> runs;
  std::vector<TextRun> styles(1);  // the style stack; the bottom is the label's own
  for (const Token& token : tokens) {
    if (!token.isTag || !token.matched) {
      Append(runs, token.source, styles.back());
    } else if (token.closing) {
      styles.pop_back();
    } else {
      TextRun style = styles.back();
      if (token.kind == TagKind::Bold) style.bold = true;
      if (token.kind == TagKind::Size) style.size = token.size;
      if (token.kind == TagKind::Color) style.color = token.color;
      styles.push_back(style);
    }
  }
  return runs;
}

}  // namespace engine
