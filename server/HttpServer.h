// HttpServer: httplib's server with a deeper queue of connections waiting to be accepted.
// httplib listens with a backlog of 5, so a burst of connections (a screen fetching its
// pictures at once, many tests' requests in parallel) would see dropped connection attempts
// retried a second later. Owned by ContentServer; called on its owner's thread.

#pragma once

#include <httplib.h>

namespace devserver {

class HttpServer : public httplib::Server {
 public:
  // REQUIRES: the server is bound (bind_to_port or bind_to_any_port succeeded).
  void DeepenBacklog();
};

}  // namespace devserver
