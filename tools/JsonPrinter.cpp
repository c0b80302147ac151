#include "JsonPrinter.h"

#include <optional>
#include <string>

namespace tools {
namespace {

using nlohmann::ordered_json;

bool IsContainer(const ordered_json& json) {
  return json.is_object() || json.is_array();
}

// The one-line form, or nothing once it would be longer than `budget`. Stops early, so that a
// large container costs no more than its first `budget` characters.
bool AppendInline(const ordered_json& json, std::size_t budget, std::string& out) {
  if (!IsContainer(json)) {
    out += json.dump();
    return out.size() <= budget;
  }
  const bool object = json.is_object();
  out += object ? '{' : '[';
  bool first = true;
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (!first) out += ", ";
    first = false;
    if (object) out += ordered_json(it.key()).dump() + ": ";
    if (out.size() > budget || !AppendInline(it.value(), budget, out)) return false;
  }
  out += object ? '}' : ']';
  return out.size() <= budget;
}

class Printer {
 public:
  explicit Printer(std::ostream& out) : out_(out) {}

  // Prints `json`, whose first character goes in `column`, with its closing line at `indent`.
  void Value(const ordered_json& json, std::size_t indent, std::size_t column) {
    std::string line;
    std::size_t budget = column < JsonPrinter::kWidth ? JsonPrinter::kWidth - column : 0;
    if (!IsContainer(json) || json.empty() || AppendInline(json, budget, line)) {
      out_ << (IsContainer(json) && !json.empty() ? line : json.dump());
      return;
    }
    if (json.is_object()) {
      Object(json, indent);
    } else {
      List(json, indent);
    }
  }

 private:
  void Object(const ordered_json& json, std::size_t indent) {
    out_ << '{';
    std::size_t left = json.size();
    for (const auto& [key, value] : json.items()) {
      std::string name = ordered_json(key).dump() + ": ";
      out_ << '\n' << std::string(indent + 2, ' ') << name;
      Value(value, indent + 2, indent + 2 + name.size());
      if (--left > 0) out_ << ',';
    }
    out_ << '\n' << std::string(indent, ' ') << '}';
  }

  // Plain values fill lines; each list or object starts a line of its own.
  void List(const ordered_json& json, std::size_t indent) {
    out_ << '[';
    const std::string margin(indent + 2, ' ');
    std::string line;
    auto flush = [&] {
      if (!line.empty()) out_ << '\n' << margin << line;
      line.clear();
    };
    std::size_t left = json.size();
    for (const ordered_json& item : json) {
      const char* comma = --left > 0 ? "," : "";
      if (IsContainer(item)) {
        flush();
        out_ << '\n' << margin;
        Value(item, indent + 2, indent + 2);
        out_ << comma;
        continue;
      }
      std::string text = item.dump() + comma;
      if (!line.empty() && margin.size() + line.size() + 1 + text.size() > JsonPrinter::kWidth) {
        flush();
      }
      line += (line.empty() ? "" : " ") + text;
    }
    flush();
    out_ << '\n' << std::string(indent, ' ') << ']';
  }

  std::ostream& out_;
};

}  // namespace

void JsonPrinter::Print(const ordered_json& document, std::ostream& out) {
  Printer(out).Value(document, 0, 0);
  out << '\n';
}

}  // namespace tools
