// Reply: one answer of the devserver (status, content type, body and how the body is sent).
// The content, picture and control handlers build it, a misbehaviour rule may change it, and
// ContentServer writes it out. A plain value, used by one request's thread at a time.

#pragma once

#include <string>
#include <string_view>

#include "server/Json.h"

namespace devserver {

struct Reply {
  // Whole: the body as it is. CutOff: the headers announce the whole body, half of it is sent,
  // then the connection is closed, as when a transfer breaks off.
  enum class Transfer { Whole, CutOff };

  static constexpr std::string_view kJsonType = "application/json; charset=utf-8";

  int status = 200;
  std::string contentType{kJsonType};
  std::string body;
  Transfer transfer = Transfer::Whole;

  // A JSON body written compactly, with text left in UTF-8.
  static Reply WithJson(int status, const Json& body);
  // {"detail": text}, the shape of every error body of the devserver.
  static Reply Error(int status, std::string_view detail);
};

}  // namespace devserver
