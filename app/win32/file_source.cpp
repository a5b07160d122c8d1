#include "app/win32/file_source.h"

#include <algorithm>
#include <limits>

#include "app/win32/file_access.h"

namespace win32 {

std::optional<FileSource> FileSource::Open(const platform::Text& path) {
  UniqueHandle file = OpenRegularFile(path);
  LARGE_INTEGER size;
  if (!file || !::GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0) return std::nullopt;
  return FileSource(std::move(file), static_cast<std::uint64_t>(size.QuadPart));
}

std::optional<std::size_t> FileSource::ReadAt(std::uint64_t offset, std::span<char> out) {
  constexpr std::uint64_t kLastOffset = std::numeric_limits<LONGLONG>::max();
  std::size_t done = 0;
  while (done < out.size() && offset <= kLastOffset - done) {
    const std::uint64_t at = offset + done;
    // The offset goes with each read, so reads need no shared file position.
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(at);
    where.OffsetHigh = static_cast<DWORD>(at >> 32);
    const DWORD wanted = static_cast<DWORD>(
        std::min<std::size_t>(out.size() - done, std::numeric_limits<DWORD>::max()));
    DWORD count = 0;
    if (!::ReadFile(file_.Get(), out.data() + done, wanted, &count, &where)) {
      // At or past the end the API reports the end, or for offsets far past it (where the file
      // system takes none) an invalid parameter; either way there is nothing more to read.
      LARGE_INTEGER size;
      if (::GetLastError() == ERROR_HANDLE_EOF ||
          (::GetFileSizeEx(file_.Get(), &size) && at >= static_cast<std::uint64_t>(size.QuadPart)))
        break;
      return std::nullopt;
    }
    if (count == 0) break;
    done += count;
  }
  return done;
}

}  // namespace win32
