#pragma once
// NrbfNames: the .NET type names the stored records are written with, and the
// helpers that read names back. The app's own classes are written with the
// library name below; a reader accepts any library and identifies the app's
// classes by class name alone.

#include <string>
#include <string_view>
#include <vector>

namespace storage {

struct NrbfNames {
  static constexpr std::string_view kAppLibrary =
      "Pusulam, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
  static constexpr std::string_view kMscorlib =
      "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
  static constexpr std::string_view kSystemCore =
      "System.Core, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

  // "Name, Library": how a type is named as a generic argument.
  static std::string Qualified(std::string_view name, std::string_view library);
  // "Generic`N[[Arg1],[Arg2]]" from qualified argument names.
  static std::string Generic(std::string_view generic, const std::vector<std::string>& arguments);

  // The class name without namespace or enclosing class: "Game.Data+Inner" is "Inner".
  static std::string_view ShortName(std::string_view className);
  // The name before the generic arguments: "System.Collections.Generic.List`1".
  static std::string_view GenericDefinition(std::string_view className);
  // The type names (without library) of a generic class's arguments, outermost
  // level only: "List`1[[TestUnit, Lib]]" gives {"TestUnit"}.
  static std::vector<std::string> GenericArguments(std::string_view className);
};

}  // namespace storage
