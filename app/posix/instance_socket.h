// The request a later instance sends to the running one over a Unix socket in this user's
// private folder: "bring your window forward".
#pragma once

#include <string>

#include "app/posix/unique_fd.h"

namespace posix {

// A listening, non-blocking socket at path (a stale socket file there is replaced); empty on
// failure.
UniqueFd ListenForRequests(const std::string& path);

// Takes one pending connection from the listening socket; true when it carried the request.
bool AcceptRequest(int listeningFd);

// Sends the request to the socket at path, giving up after about half a second.
void SendRequest(const std::string& path);

}  // namespace posix
