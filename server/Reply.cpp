#include "server/Reply.h"

namespace devserver {

Reply Reply::WithJson(int status, const Json& body) {
  Reply reply;
  reply.status = status;
  // Text that is not UTF-8 (a logged request body, say) is written with replacement marks.
  reply.body = body.dump(-1, ' ', false, Json::error_handler_t::replace);
  return reply;
}

Reply Reply::Error(int status, std::string_view detail) {
  return WithJson(status, Json{{"detail", detail}});
}

}  // namespace devserver
