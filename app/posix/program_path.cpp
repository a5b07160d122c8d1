#include "app/posix/program_path.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/cp1254.h"

namespace posix {

namespace {

std::string ProgramFile() {
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    // A link that fills the buffer may have been cut short.
    if (static_cast<std::size_t>(length) < buffer.size()) {
      buffer.resize(static_cast<std::size_t>(length));
      return buffer;
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

std::string ProgramPath() {
  std::string path = ProgramFile();
  const char* root = std::getenv(kDiscRootVariable);
  if (!path.empty() && root != nullptr && *root != '\0') {
    std::string folder(root);
    if (folder.back() != '/') folder += '/';
    path = folder + path.substr(path.find_last_of('/') + 1);
  }
  return cp1254::FromUtf8(path);
}

}  // namespace posix
