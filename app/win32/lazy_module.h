// A system DLL loaded when it is first needed rather than at start: every DLL the program file
// imports is loaded, with what it imports in turn, before the window can show.
#pragma once

#include <windows.h>

namespace win32 {

class LazyModule {
 public:
  // `name` is a DLL of the system folder, e.g. L"shell32.dll"; the object keeps the pointer.
  explicit LazyModule(const wchar_t* name) : name_(name) {}
  LazyModule(const LazyModule&) = delete;
  LazyModule& operator=(const LazyModule&) = delete;

  // The module, loaded on the first call; null while it cannot be loaded (a later call tries
  // again). Once loaded it stays for the rest of the process, as an imported DLL would: the shell
  // and the codecs can leave threads and objects behind that run in it.
  HMODULE Get();

  // The module's function of that name, as `Function` (the function's pointer type, e.g.
  // decltype(&::ShellExecuteExW)); null when the module or the function is missing.
  template <typename Function>
  Function Find(const char* name) {
    const HMODULE module = Get();
    if (!module) return nullptr;
    // Through void (*)(), which converts to any function pointer type.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
  }

 private:
  const wchar_t* name_;
  HMODULE module_ = nullptr;
};

}  // namespace win32
