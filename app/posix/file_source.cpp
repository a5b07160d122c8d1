#include "app/posix/file_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "app/posix/file_lookup.h"

namespace posix {

std::optional<FileSource> FileSource::Open(const std::string& path) {
  // Checked before opening too, since opening some devices already acts on them.
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  // The entry may have been replaced in between.
  if (!fd || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return FileSource(std::move(fd), path, static_cast<std::uint64_t>(info.st_size));
}

std::optional<FileSource> FileSource::OpenOnDisc(const std::string& discPath) {
  const std::optional<std::string> resolved = ResolvePath(discPath);
  if (!resolved) return std::nullopt;
  return Open(*resolved);
}

std::optional<std::size_t> FileSource::ReadAt(std::uint64_t offset, std::span<char> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    if (offset + done > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) break;
    const ssize_t count =
        ::pread(fd_.Get(), out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    done += static_cast<std::size_t>(count);
  }
  return done;
}

}  // namespace posix
