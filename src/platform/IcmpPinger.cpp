/*
 * Runs each ping on its own thread, which stores the round trip in a Ping that the caller polls.
 * The thread tries an ICMP echo first and turns to a TCP connect when the system forbids such
 * sockets; the pinger's pings share that finding, so later ones go straight to TCP. Both probes
 * wait in short slices against one deadline, which lets a stop request from the destructor end
 * them early.
 */
#include "platform/IcmpPinger.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>

#include "engine/Log.h"

namespace platform {

// State held jointly by the pinger and the ping threads. The port is set before the first thread
// starts and then just read; the other fields change while threads run, so they are atomic.
struct IcmpPinger::Shared {
  uint16_t probePort = 443;
  std::atomic<bool> icmpForbidden{false};
  std::atomic<bool> toldFallback{false};
  std::atomic<uint16_t> sequence{0};
};

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kSlice = std::chrono::milliseconds(100);

// Owns a descriptor and closes it on every return path of the probes. A negative one, from a
// failed socket call, is kept but not closed.
class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  ~Socket() {
    if (fd_ >= 0) close(fd_);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

// The Internet checksum: adds big-endian 16-bit words, folds the carries back in and inverts. For
// the echo request below with sequence 1 the sum is 0x1C56D, folded 0xC56E, and the result 0x3A91.
uint16_t Checksum(const uint8_t* data, size_t length) {
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < length; i += 2)
    sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
  if (length % 2 != 0) sum += static_cast<uint32_t>(data[length - 1] << 8);
  while (sum >> 16)
    sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<uint16_t>(~sum);
}

int ElapsedMs(Clock::time_point start) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// Waits for `events` on `fd` until the deadline, in slices so that a stop
// request is seen. True when the events came.
bool WaitFor(int fd, short events, Clock::time_point deadline, const std::stop_token& stop) {
  while (!stop.stop_requested()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // This also keeps a negative time-out from poll, which would take it as a wait without limit.
    if (left.count() <= 0) return false;
    pollfd entry{fd, events, 0};
    const int ready = poll(&entry, 1, static_cast<int>(std::min(left, kSlice).count()));
    // poll reports socket errors as ready too, so the caller must still check the outcome with
    // recv or SO_ERROR.
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
  return false;
}

// The echo over an ICMP datagram socket: the round trip in ms, -1 when no
// reply came, none when such sockets are forbidden here.
std::optional<int> IcmpEcho(const sockaddr_in& target, uint16_t sequence,
                            Clock::time_point deadline, const std::stop_token& stop) {
  Socket socket(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP));
  if (socket.fd() < 0) {
    if (errno == EACCES || errno == EPERM) return std::nullopt;
    return -1;
  }
  const auto start = Clock::now();
  // The kernel puts its own identifier into the header and routes only
  // replies with that identifier to this socket.
  uint8_t request[16] = {};
  request[0] = ICMP_ECHO;
  request[6] = static_cast<uint8_t>(sequence >> 8);
  request[7] = static_cast<uint8_t>(sequence);
  std::memcpy(request + 8, "pusulam!", 8);
  // The sum is taken while its own two bytes are still zero, as the receiver's check expects.
  const uint16_t sum = Checksum(request, sizeof request);
  request[2] = static_cast<uint8_t>(sum >> 8);
  request[3] = static_cast<uint8_t>(sum);
  if (sendto(socket.fd(), request, sizeof request, 0, reinterpret_cast<const sockaddr*>(&target),
             sizeof target) < 0) {
    if (errno == EACCES || errno == EPERM) return std::nullopt;
    return -1;
  }
  while (WaitFor(socket.fd(), POLLIN, deadline, stop)) {
    uint8_t reply[128];
    const ssize_t length = recv(socket.fd(), reply, sizeof reply, 0);
    // A failed or short read, or below a reply with another sequence number, does not end the
    // ping; it goes on waiting until the same deadline.
    if (length < 8) continue;
    const uint16_t replySequence = static_cast<uint16_t>(reply[6] << 8 | reply[7]);
    if (reply[0] == ICMP_ECHOREPLY && replySequence == sequence) return ElapsedMs(start);
  }
  return -1;
}

// The TCP probe: a connection accepted or refused means the host answered.
int TcpProbe(sockaddr_in target, uint16_t port, Clock::time_point deadline,
             const std::stop_token& stop) {
  target.sin_port = htons(port);
  Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (socket.fd() < 0) return -1;
  const auto start = Clock::now();
  if (connect(socket.fd(), reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0) {
    return ElapsedMs(start);
  }
  if (errno == ECONNREFUSED) return ElapsedMs(start);
  if (errno != EINPROGRESS) return -1;
  if (!WaitFor(socket.fd(), POLLOUT, deadline, stop)) return -1;
  // The socket becomes writable when the connect ends, whether it worked or not; SO_ERROR tells
  // which.
  int error = 0;
  socklen_t size = sizeof error;
  if (getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &size) != 0) return -1;
  return error == 0 || error == ECONNREFUSED ? ElapsedMs(start) : -1;
}

}  // namespace

IcmpPinger::IcmpPinger(uint16_t probePort) : shared_(std::make_shared<Shared>()) {
  shared_->probePort = probePort;
}

// All threads are asked to stop before the first join, so they wind down together instead of one
// after another.
IcmpPinger::~IcmpPinger() {
  for (Running& running : running_)
    running.thread.request_stop();
}  // the jthreads join here

size_t IcmpPinger::RunningCount() {
  ReapFinished();
  return running_.size();
}

void IcmpPinger::ReapFinished() {
  // A finished ping's thread is at its end: joining it does not wait.
  std::erase_if(running_, [](const Running& running) { return running.ping->isDone(); });
}

std::shared_ptr<const Ping> IcmpPinger::Send(const std::string& address,
                                             std::chrono::milliseconds timeout) {
  ReapFinished();
  auto ping = std::make_shared<Ping>();
  sockaddr_in target{};
  target.sin_family = AF_INET;
  if (inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1) {
    engine::Log::Error("ping: \"" + address + "\" is not an IPv4 address");
    ping->Finish(-1);
    return ping;
  }
  const uint16_t sequence = ++shared_->sequence;
  auto work = [shared = shared_, ping, target, sequence, timeout](std::stop_token stop) {
    // Counted from the start of the thread and used for both probes, so the TCP fallback gets what
    // time is left.
    const auto deadline = Clock::now() + timeout;
    std::optional<int> time;
    if (!shared->icmpForbidden.load()) time = IcmpEcho(target, sequence, deadline, stop);
    // Empty means ICMP is forbidden, found now or by an earlier ping. A missing reply is -1, which
    // is a value and does not lead to the fallback.
    if (!time) {
      shared->icmpForbidden = true;
      // exchange returns the old value, so of several threads arriving here at once just one logs.
      if (!shared->toldFallback.exchange(true)) {
        engine::Log::Warning(
            "ping: unprivileged ICMP sockets are not allowed here (net.ipv4.ping_group_range); "
            "probing with a TCP connect to port " +
            std::to_string(shared->probePort) + " instead");
      }
      time = TcpProbe(target, shared->probePort, deadline, stop);
    }
    ping->Finish(*time);
  };
  running_.push_back({ping, std::jthread(std::move(work))});
  return ping;
}

}  // namespace platform
