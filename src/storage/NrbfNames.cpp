/*
 * Puts .NET type names together and takes them apart by scanning for brackets, commas and
 * separators. GenericArguments undoes Generic but drops the library that Qualified appends, so the
 * two are not exact inverses.
 */
#include "storage/NrbfNames.h"

namespace storage {

std::string NrbfNames::Qualified(std::string_view name, std::string_view library) {
  return std::string(name) + ", " + std::string(library);
}

std::string NrbfNames::Generic(std::string_view generic,
                               const std::vector<std::string>& arguments) {
  std::string name(generic);
  name += '[';
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) name += ',';
    name += '[' + arguments[i] + ']';
  }
  name += ']';
  return name;
}

std::string_view NrbfNames::ShortName(std::string_view className) {
  // Cut first, or a dot inside the arguments would count as the last separator: "A.List`1[[B.C,
  // L]]" becomes "A.List`1", then "List`1".
  className = GenericDefinition(className);
  const size_t cut = className.find_last_of(".+");
  return cut == std::string_view::npos ? className : className.substr(cut + 1);
}

std::string_view NrbfNames::GenericDefinition(std::string_view className) {
  const size_t bracket = className.find('[');
  return bracket == std::string_view::npos ? className : className.substr(0, bracket);
}

std::vector<std::string> NrbfNames::GenericArguments(std::string_view className) {
  std::vector<std::string> arguments;
  const size_t open = className.find('[');
  // An array name such as "PlaylistData[]" gets no deeper than 1 and so yields no arguments.
  if (open == std::string_view::npos) return arguments;
  // Walk the outer brackets: each argument is "[Name, Library]" at depth 2.
  int depth = 0;
  size_t start = 0;
  for (size_t i = open; i < className.size(); ++i) {
    const char c = className[i];
    if (c == '[') {
      if (++depth == 2) start = i + 1;
    } else if (c == ']') {
      // Tests the depth before lowering it, so only the bracket that closes an argument matches;
      // those of nested generics close from deeper levels.
      if (depth-- == 2) {
        std::string_view argument = className.substr(start, i - start);
        // The type name ends at the first comma outside brackets.
        int inner = 0;
        size_t end = argument.size();
        for (size_t j = 0; j < argument.size(); ++j) {
          if (argument[j] == '[') ++inner;
          if (argument[j] == ']') --inner;
          // For "L`1[[A, X]], Y" the comma after A is skipped, which leaves "L`1[[A, X]]".
          if (argument[j] == ',' && inner == 0) {
            end = j;
            break;
          }
        }
        arguments.emplace_back(argument.substr(0, end));
      }
      if (depth == 0) break;
    }
  }
  return arguments;
}

}  // namespace storage
