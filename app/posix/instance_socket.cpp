#include "app/posix/instance_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>
#include <string_view>

namespace posix {
namespace {

constexpr std::string_view kRequest = "forward\n";
constexpr int kTimeoutMs = 500;

bool Address(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

UniqueFd NewSocket() { return UniqueFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)); }

}  // namespace

UniqueFd ListenForRequests(const std::string& path) {
  sockaddr_un address;
  if (!Address(path, address)) return {};
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!fd) return {};
  // The caller holds the instance lock, so a socket file left there is a dead holder's.
  ::unlink(path.c_str());
  if (::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(fd.Get(), 8) != 0) {
    return {};
  }
  return fd;
}

bool AcceptRequest(int listeningFd) {
  const UniqueFd client(::accept4(listeningFd, nullptr, nullptr, SOCK_CLOEXEC));
  if (!client) return false;
  pollfd readable{client.Get(), POLLIN, 0};
  char buffer[kRequest.size()];
  std::size_t received = 0;
  while (received < sizeof(buffer) && ::poll(&readable, 1, kTimeoutMs) > 0) {
    const ssize_t n = ::recv(client.Get(), buffer + received, sizeof(buffer) - received, 0);
    if (n <= 0) break;
    received += static_cast<std::size_t>(n);
  }
  return std::string_view(buffer, received) == kRequest;
}

void SendRequest(const std::string& path) {
  sockaddr_un address;
  if (!Address(path, address)) return;
  const UniqueFd fd = NewSocket();
  if (!fd) return;
  const timeval timeout{0, kTimeoutMs * 1000};
  ::setsockopt(fd.Get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
  if (::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    return;
  }
  ::send(fd.Get(), kRequest.data(), kRequest.size(), MSG_NOSIGNAL);
}

}  // namespace posix
