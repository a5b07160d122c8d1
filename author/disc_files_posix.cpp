#include "disc_files.h"
#include "file_lookup.h"
#include "file_source.h"

namespace author {

bool FileExists(const std::string& path) { return posix::FileExists(path); }

std::optional<std::string> ReadFile(const std::string& path) { return posix::ReadFile(path); }

std::unique_ptr<platform::ByteSource> OpenFile(const std::string& path) {
  std::optional<posix::FileSource> file = posix::FileSource::OpenOnDisc(path);
  if (!file) return nullptr;
  return std::make_unique<posix::FileSource>(std::move(*file));
}

std::optional<std::string> ActualPath(const std::string& path) {
  std::optional<std::string> resolved = posix::ResolvePath(path);
  if (resolved && resolved->starts_with("./")) resolved->erase(0, 2);
  return resolved;
}

}  // namespace author
