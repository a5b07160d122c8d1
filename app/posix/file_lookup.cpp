#include "file_lookup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

#include "cp1254.h"
#include "unique_fd.h"

namespace posix {
namespace {

bool EntryExists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

std::string Join(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  if (directory.back() == '/') return directory + name;
  return directory + '/' + name;
}

// The name in Windows-1254 lower case; nothing for a name without a Windows-1254 form, which
// no path from the disc can mean (its '?' stand-ins must not match a literal '?').
std::optional<std::string> Folded(const std::string& utf8) {
  const std::string text = cp1254::FromUtf8(utf8);
  if (cp1254::ToUtf8(text) != utf8) return std::nullopt;
  return cp1254::ToLower(text);
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

// Of the entries whose folded name equals `folded`, the first in byte order, so that the choice
// does not depend on the order the file system lists them in.
std::optional<std::string> FindIgnoringCase(const std::string& directory,
                                            const std::string& folded) {
  const std::unique_ptr<DIR, DirCloser> dir(::opendir(directory.empty() ? "." : directory.c_str()));
  if (!dir) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = ::readdir(dir.get())) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if ((!best || name < *best) && Folded(name) == folded) best = std::move(name);
  }
  return best;
}

// A buffer of `size` bytes, or nothing when none can be had: a file too large to hold in memory
// reads as an unreadable one.
std::optional<std::string> Buffer(std::size_t size) {
  try {
    return std::string(size, '\0');
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return std::nullopt;
}

std::size_t SizeOf(const struct stat& info) {
  return static_cast<std::size_t>(std::max<off_t>(info.st_size, 0));
}

}  // namespace

std::optional<std::string> ResolvePath(const std::string& path) {
  const std::string utf8 = cp1254::ToUtf8(path);
  if (utf8.empty()) return std::nullopt;
  std::string resolved = (utf8.front() == '/' || utf8.front() == '\\') ? "/" : "";
  for (std::size_t start = 0; start <= utf8.size();) {
    std::size_t end = utf8.find_first_of("/\\", start);
    if (end == std::string::npos) end = utf8.size();
    const std::string component = utf8.substr(start, end - start);
    start = end + 1;
    if (component.empty() || component == ".") continue;

    std::string exact = Join(resolved, component);
    if (EntryExists(exact)) {
      resolved = std::move(exact);
      continue;
    }
    if (component == "..") return std::nullopt;
    const std::optional<std::string> folded = Folded(component);
    const std::optional<std::string> match =
        folded ? FindIgnoringCase(resolved, *folded) : std::nullopt;
    if (!match) return std::nullopt;
    resolved = Join(resolved, *match);
  }
  return resolved.empty() ? "." : resolved;
}

bool FileExists(const std::string& path) {
  const std::optional<std::string> resolved = ResolvePath(path);
  struct stat info;
  return resolved && ::stat(resolved->c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> ReadFile(const std::string& path) {
  const std::optional<std::string> resolved = ResolvePath(path);
  if (!resolved) return std::nullopt;
  const UniqueFd fd(::open(resolved->c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info;
  if (!fd || ::fstat(fd.Get(), &info) != 0) return std::nullopt;
  // One byte more than the size fstat gives shows, once filled, that the file grew meanwhile.
  std::optional<std::string> contents = Buffer(SizeOf(info) + 1);
  if (!contents) return std::nullopt;
  for (std::size_t filled = 0;;) {
    if (filled == contents->size()) {
      // Grown, or a file whose size fstat does not tell: room for its size now, and half as much
      // again at least, so that a file that keeps growing is still read in linear time.
      if (::fstat(fd.Get(), &info) != 0) return std::nullopt;
      std::optional<std::string> grown =
          Buffer(std::max(SizeOf(info) + 1, filled + filled / 2 + 4096));
      if (!grown) return std::nullopt;
      std::memcpy(grown->data(), contents->data(), filled);
      contents.swap(grown);
    }
    const ssize_t count = ::read(fd.Get(), contents->data() + filled, contents->size() - filled);
    if (count == 0) {
      contents->resize(filled);  // smaller: never reallocates
      return contents;
    }
    if (count < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    filled += static_cast<std::size_t>(count);
  }
}

}  // namespace posix
