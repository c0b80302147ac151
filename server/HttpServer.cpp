#include "server/HttpServer.h"

#include <sys/socket.h>

namespace devserver {

void HttpServer::DeepenBacklog() {
  // On a socket that already listens, listen() again only changes the backlog.
  ::listen(svr_sock_, SOMAXCONN);
}

}  // namespace devserver
