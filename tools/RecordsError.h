#pragma once
// RecordsError: the error pusulam-records throws for input it cannot use: a bad command line,
// a file it cannot read, JSON that does not describe a graph, a key the store does not have.
// The message says what is wrong and, for JSON, where ("root.playlistDatas._items[2]: ...").
// RecordsTool catches it and prints it as the tool's one error line.
//
// A plain value; any thread.

#include <exception>
#include <string>
#include <string_view>

namespace tools {

class RecordsError : public std::exception {
 public:
  explicit RecordsError(std::string message);

  // Puts `step` in front of the place the error names: "[2]", ".name", "root". Code that fills
  // a member or element catches the error of its child, adds its step and rethrows it.
  void Within(std::string_view step);

  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string message_;
  std::string place_;
  std::string text_;  // "place: message", or the message alone
};

}  // namespace tools
