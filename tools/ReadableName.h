#pragma once
// ReadableName: a .NET type name as a person reads it, for the class keys of pusulam-records'
// JSON: no namespaces, no generic arity, no library names, generic arguments in angle brackets.
//
//   "System.Collections.Generic.List`1[[PlaylistData, Pusulam, Version=1.0.0.0, ...]]"
//       -> "List<PlaylistData>"
//   "System.Collections.Generic.KeyValuePair`2[[QuestionAnswer, ...],[System.String, ...]][]"
//       -> "KeyValuePair<QuestionAnswer, String>[]"
//
// Only for showing: two names may read alike (the caller keeps its keys apart). Pure; any
// thread; text it cannot take apart comes back shortened as far as it goes, never an error.

#include <string>
#include <string_view>

namespace tools {

class ReadableName {
 public:
  static std::string Of(std::string_view typeName);
};

}  // namespace tools
