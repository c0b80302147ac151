#pragma once
// JsonRecords: the typed JSON reads of content records, as RestClient uses
// them. The JSON reader maps an object key to the record field of the same
// name (an exact match first, else one ignoring case); keys without a field
// are ignored and fields without a key keep their value; a list field is
// replaced as a whole. Defined with the record descriptions; pure functions,
// any thread (RestClient calls them on a worker).
// Failure: both throw a std::exception when the text is not JSON or a value
// does not fit its field's type.

#include <string>

namespace content {

// A new record read from `text`.
template <class T>
T ParseJson(const std::string& text);

// Writes `text` into `record` in place.
template <class T>
void FillJson(const std::string& text, T& record);

}  // namespace content
