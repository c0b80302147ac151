#include "server/ContentServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "server/ContentApi.h"
#include "server/ContentEndpoint.h"
#include "server/PictureFiles.h"

namespace devserver {
namespace {

// httplib adds these to the headers of every request it reads; the client never sent them.
constexpr std::array<std::string_view, 4> kAddedHeaders = {"REMOTE_ADDR", "REMOTE_PORT",
                                                           "LOCAL_ADDR", "LOCAL_PORT"};

bool IsRead(const std::string& method) {
  return method == "GET" || method == "HEAD";
}

// SO_REUSEADDR only: httplib's default also sets SO_REUSEPORT, with which a second server
// would share a port already in use instead of failing to start.
void ReuseAddressOnly(socket_t socket) {
  int yes = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

std::string UnknownHostDetail(const std::string& host, const std::vector<std::string>& themes) {
  std::string detail = "unknown host \"" + host + "\"; the content answers at";
  for (const auto& theme : themes)
    detail += " " + theme + "." + std::string(ThemeRouter::kDomain);
  return detail;
}

}  // namespace

ContentServer::ContentServer(ContentStore store, Options options)
    : store_(std::move(store)),
      router_(store_.ThemeNames()),
      options_(std::move(options)),
      delay_(options_.delay) {
  if (!delay_) {
    ownDelay_ = std::make_shared<InterruptibleDelay>();
    delay_ = ownDelay_;
  }
  // The handlers refer to this object; Stop joins the serving thread before it goes away.
  auto handle = [this](const httplib::Request& request, httplib::Response& response) {
    Handle(request, response);
  };
  server_.Get(".*", handle);
  server_.Post(".*", handle);
  server_.Put(".*", handle);
  server_.Patch(".*", handle);
  server_.Delete(".*", handle);
  server_.Options(".*", handle);
  server_.set_socket_options(ReuseAddressOnly);
  // Each held-back reply and each kept-alive connection occupies a worker, so the pool is
  // larger than httplib's default (about the core count), and control requests still get one
  // while a test holds many replies back. httplib takes ownership of the returned pool.
  server_.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  // An idle kept-alive connection holds a worker until this runs out, and Stop waits for it.
  server_.set_keep_alive_timeout(1);
  server_.set_exception_handler(
      [](const httplib::Request&, httplib::Response& response, std::exception_ptr thrown) {
        std::string what = "unknown";
        try {
          std::rethrow_exception(thrown);
        } catch (const std::exception& error) {
          what = error.what();
        } catch (...) {
        }
        Write(Reply::Error(500, "the devserver failed: " + what), response);
      });
}

ContentServer::~ContentServer() {
  Stop();
}

int ContentServer::Start(int port) {
  int bound = port;
  if (port == 0) {
    bound = server_.bind_to_any_port(kAddress);
  } else if (!server_.bind_to_port(kAddress, port)) {
    bound = -1;
  }
  if (bound <= 0) throw StartError(BindFailure(port));
  server_.DeepenBacklog();
  serving_ = std::thread([this] {
    const bool served = server_.listen_after_bind();
    servingEnded_ = true;
    if (!served && !stopping_ && options_.onServingFailed) options_.onServingFailed();
  });
  // httplib's stop() only reaches a server that is already running, so Start returns once it
  // is (or once serving has ended).
  while (!server_.is_running() && !servingEnded_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return bound;
}

void ContentServer::Stop() {
  stopping_ = true;
  if (ownDelay_) ownDelay_->Stop();
  server_.stop();
  if (serving_.joinable()) serving_.join();
}

void ContentServer::Handle(const httplib::Request& request, httplib::Response& response) {
  if (ControlApi::IsControlPath(request.path)) {
    Write(control_.Answer(request.method, request.path, request.body), response);
    return;
  }
  log_.Add(Describe(request));
  std::optional<MisbehaviourRule> rule =
      misbehaviour_.Take(ThemeRouter::HostName(request.get_header_value("Host")), request.path);
  if (rule && rule->delay()) delay_->Wait(*rule->delay());
  Reply reply = Answer(request);
  if (rule) rule->Apply(reply);
  Write(std::move(reply), response);
}

Reply ContentServer::Answer(const httplib::Request& request) {
  if (request.path == kCollectPath) {
    return request.method == "POST" ? Collect(request) : Reply::Error(405, "use POST");
  }
  const std::string host = request.get_header_value("Host");
  const std::optional<std::string> theme = router_.ThemeFor(host);
  if (!theme) return Reply::Error(404, UnknownHostDetail(host, store_.ThemeNames()));
  if (!IsRead(request.method)) return Reply::Error(405, "content is read with GET");
  const ThemeContent& content = *store_.Theme(*theme);
  const std::string_view path = request.path;
  if (path.starts_with(PictureFiles::kPrefix)) {
    return PictureFiles::Answer(content, path.substr(PictureFiles::kPrefix.size()));
  }
  if (const ContentEndpoint* endpoint = ContentEndpoint::ForPath(path)) {
    return ContentApi::Answer(content, *endpoint, request.params);
  }
  return Reply::Error(404, "no such endpoint");
}

Reply ContentServer::Collect(const httplib::Request& request) {
  std::string error;
  std::optional<size_t> stored = collector_.Add(request.body, &error);
  if (!stored) return Reply::Error(400, error);
  return Reply::WithJson(200, {{"stored", *stored}});
}

Json ContentServer::Describe(const httplib::Request& request) {
  Json headers = Json::object();
  for (const auto& [name, value] : request.headers) {
    if (std::find(kAddedHeaders.begin(), kAddedHeaders.end(), name) != kAddedHeaders.end()) {
      continue;
    }
    Json& slot = headers[name];
    slot = slot.is_null() ? value : slot.get<std::string>() + ", " + value;
  }
  Json entry = {{"method", request.method},
                {"host", request.get_header_value("Host")},
                {"path", request.target},
                {"headers", std::move(headers)}};
  if (!request.body.empty()) entry["body"] = request.body;
  return entry;
}

void ContentServer::Write(Reply reply, httplib::Response& response) {
  response.status = reply.status;
  if (reply.transfer == Reply::Transfer::CutOff && !reply.body.empty()) {
    auto body = std::make_shared<const std::string>(std::move(reply.body));
    response.set_content_provider(
        body->size(), reply.contentType, [body](size_t offset, size_t, httplib::DataSink& sink) {
          if (offset == 0) sink.write(body->data(), body->size() / 2);
          return false;  // httplib then closes the connection short of the announced length
        });
    return;
  }
  response.set_content(reply.body, reply.contentType);
}

std::string ContentServer::BindFailure(int port) {
  const std::string address = std::string(kAddress) + ":" + std::to_string(port);
  // httplib reports only that binding failed; a plain bind says why.
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  if (probe < 0) return "cannot listen on " + address;
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, kAddress, &where.sin_addr);
  const bool bound = bind(probe, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0;
  const int reason = errno;
  close(probe);
  if (bound) return "cannot listen on " + address;
  return "cannot listen on " + address + ": " + std::strerror(reason);
}

}  // namespace devserver
