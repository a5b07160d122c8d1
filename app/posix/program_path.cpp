#include "program_path.h"

#include <unistd.h>

#include "cp1254.h"

namespace posix {

std::string ProgramPath() {
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    // A link that fills the buffer may have been cut short.
    if (static_cast<std::size_t>(length) < buffer.size()) {
      buffer.resize(static_cast<std::size_t>(length));
      return cp1254::FromUtf8(buffer);
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace posix
