#include "ReadableName.h"

#include "storage/NrbfNames.h"

namespace tools {
namespace {

// "System.Collections.Generic.List`1" -> "List".
std::string_view Bare(std::string_view name) {
  name = name.substr(0, name.find('`'));
  std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

// Index just past the bracket that closes the one at `open`, or npos.
std::size_t PastClose(std::string_view name, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < name.size(); ++i) {
    if (name[i] == '[') ++depth;
    if (name[i] == ']' && --depth == 0) return i + 1;
  }
  return std::string_view::npos;
}

// Generic arguments nested deeper than this are left out ("List<List<...>>"), so that a
// name made of brackets costs neither deep recursion nor quadratic copying.
constexpr int kMaxNesting = 8;

std::string Readable(std::string_view typeName, int nesting) {
  std::size_t arguments = typeName.find("[[");
  if (arguments == std::string_view::npos) {
    std::size_t suffix = typeName.find('[');  // an array's "[]" or "[,]"
    if (suffix == std::string_view::npos) suffix = typeName.size();
    return std::string(Bare(typeName.substr(0, suffix))) + std::string(typeName.substr(suffix));
  }
  std::size_t end = PastClose(typeName, arguments);
  if (end == std::string_view::npos) return std::string(Bare(typeName.substr(0, arguments)));
  std::string readable(Bare(typeName.substr(0, arguments)));
  readable += '<';
  if (nesting == kMaxNesting) {
    readable += "...";
  } else {
    std::vector<std::string> names = storage::NrbfNames::GenericArguments(typeName.substr(0, end));
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (i > 0) readable += ", ";
      readable += Readable(names[i], nesting + 1);
    }
  }
  return readable + '>' + std::string(typeName.substr(end));
}

}  // namespace

std::string ReadableName::Of(std::string_view typeName) {
  return Readable(typeName, 0);
}

}  // namespace tools
