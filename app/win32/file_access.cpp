#include "file_access.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

#include "wide_text.h"

namespace win32 {

namespace {

// The size the handle's file has now; nothing when the API cannot tell.
std::optional<std::uint64_t> SizeOf(HANDLE file) {
  LARGE_INTEGER size;
  if (!::GetFileSizeEx(file, &size) || size.QuadPart < 0) return std::nullopt;
  return static_cast<std::uint64_t>(size.QuadPart);
}

// A buffer of that many bytes; nothing when it cannot be had.
std::optional<std::string> Buffer(std::uint64_t size) {
  if (size > std::string().max_size()) return std::nullopt;
  try {
    return std::string(static_cast<std::size_t>(size), '\0');
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace

bool FileExists(const platform::Text& path) {
  const std::optional<std::wstring> wide = ToWideName(path);
  if (!wide) return false;
  const DWORD attributes = ::GetFileAttributesW(wide->c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

UniqueHandle OpenRegularFile(const platform::Text& path) {
  const std::optional<std::wstring> wide = ToWideName(path);
  if (!wide) return {};
  // Without backup semantics a directory does not open; the quality-of-service flags keep the
  // server of a named pipe from acting as this user.
  UniqueHandle file(::CreateFileW(
      wide->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
      FILE_ATTRIBUTE_NORMAL | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr));
  if (!file || ::GetFileType(file.Get()) != FILE_TYPE_DISK) return {};
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(file.Get(), &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return {};
  return file;
}

std::optional<std::string> ReadWholeFile(const platform::Text& path) {
  const UniqueHandle file = OpenRegularFile(path);
  if (!file) return std::nullopt;
  std::optional<std::uint64_t> size = SizeOf(file.Get());
  if (!size) return std::nullopt;
  std::optional<std::string> contents = Buffer(*size);
  if (!contents) return std::nullopt;
  for (std::size_t filled = 0;;) {
    if (filled == contents->size()) {
      // Filled as sized: done unless the file grew meanwhile, which one more byte shows.
      char next;
      DWORD count = 0;
      if (!::ReadFile(file.Get(), &next, 1, &count, nullptr)) return std::nullopt;
      if (count == 0) return contents;
      // Room for its size now, and at least half as much again as read so far, so that a file that
      // keeps growing is still read in linear time.
      size = SizeOf(file.Get());
      if (!size) return std::nullopt;
      std::optional<std::string> grown =
          Buffer(std::max<std::uint64_t>(*size, filled + filled / 2 + 4096));
      if (!grown) return std::nullopt;
      std::memcpy(grown->data(), contents->data(), filled);
      (*grown)[filled++] = next;
      contents.swap(grown);
      continue;
    }
    const DWORD wanted = static_cast<DWORD>(
        std::min<std::size_t>(contents->size() - filled, std::numeric_limits<DWORD>::max()));
    DWORD count = 0;
    if (!::ReadFile(file.Get(), contents->data() + filled, wanted, &count, nullptr))
      return std::nullopt;
    if (count == 0) {
      contents->resize(filled);  // shrunk meanwhile: never reallocates
      return contents;
    }
    filled += count;
  }
}

}  // namespace win32
