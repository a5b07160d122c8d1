#include <windows.h>
// After windows.h.
#include <shellapi.h>

#include <cstdlib>

#include "app/win32/unique_handle.h"
#include "author/host_system.h"

namespace author {

namespace fs = std::filesystem;

namespace {

std::string ToUtf8(std::wstring_view wide) {
  const std::u8string text = fs::path(wide).u8string();
  return std::string(text.begin(), text.end());
}

// One argument as the C runtime's parser reads it back: quoted, with the backslashes before a
// quote doubled.
void AppendArgument(std::wstring& line, std::wstring_view arg) {
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

}  // namespace

fs::path ToolFolder() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) {
      buffer.resize(length);
      return fs::path(buffer).parent_path();
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  // The runtime's argv when the system's parser disagrees with it.
  if (wide == nullptr || count != argc) {
    if (wide != nullptr) LocalFree(wide);
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
  }
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(ToUtf8(wide[i]));
  LocalFree(wide);
  return args;
}

fs::path PathOf(const std::string& argument) {
  return fs::path(std::u8string(argument.begin(), argument.end()));
}

std::optional<fs::path> FindOnPath(std::string_view name) {
  const wchar_t* path = _wgetenv(L"PATH");
  const std::wstring_view folders = path != nullptr ? path : L"";
  const fs::path file = fs::path(std::u8string(name.begin(), name.end())) += L".exe";
  for (std::size_t start = 0; start <= folders.size();) {
    std::size_t end = folders.find(L';', start);
    if (end == std::wstring_view::npos) end = folders.size();
    const fs::path folder(folders.substr(start, end - start));
    start = end + 1;
    if (!folder.is_absolute()) continue;
    std::error_code error;
    if (fs::is_regular_file(folder / file, error)) return folder / file;
  }
  return std::nullopt;
}

std::optional<int> RunProgram(const fs::path& program, const std::vector<std::string>& args) {
  std::wstring line;
  AppendArgument(line, program.native());
  for (const std::string& arg : args) {
    line += L' ';
    AppendArgument(line, PathOf(arg).native());
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started)) {
    return std::nullopt;
  }
  const win32::UniqueHandle process(started.hProcess);
  const win32::UniqueHandle thread(started.hThread);
  DWORD status = 0;
  if (WaitForSingleObject(process.Get(), INFINITE) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(process.Get(), &status)) {
    return std::nullopt;
  }
  return static_cast<int>(status);
}

}  // namespace author
