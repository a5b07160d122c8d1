// The Win32 backend in the test's own process: an application, its form, and a few reads of the
// windows it made.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "skin_library.h"
#include "form_design.h"
#include "win32_application.h"
#include "win32_window.h"

namespace win32 {

inline std::wstring ClassOf(HWND window) {
  wchar_t name[64];
  const int length = ::GetClassNameW(window, name, 64);
  return std::wstring(name, static_cast<std::size_t>(std::max(0, length)));
}

inline std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// A child's box in its parent's client area.
inline platform::Box BoxOf(HWND child) {
  RECT rect{};
  ::GetWindowRect(child, &rect);
  ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// The window's children, top of the stack first.
inline std::vector<HWND> ChildrenOf(HWND window) {
  std::vector<HWND> children;
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

inline HWND ChildCaptioned(HWND window, const std::wstring& caption) {
  for (HWND child : ChildrenOf(window)) {
    if (TextOf(child) == caption) return child;
  }
  return nullptr;
}

struct FormFixture {
  platform::SkinLibrary skins;
  Win32Application app{skins};
  std::unique_ptr<platform::Window> window = app.CreateForm(design::kMainForm);

  HWND Form() const { return dynamic_cast<Win32Window&>(*window).Handle(); }
  // Runs the event loop over what is queued, until the application window's close ends it.
  void RunQueued() {
    ::PostMessageW(app.Handle(), WM_CLOSE, 0, 0);
    app.Run(*window);
  }
  // Runs the event loop; once it runs, and the window shows, work runs in it and then the loop
  // goes over what is queued and ends.
  void RunWith(std::function<void()> work) {
    static std::function<void()> pending;
    static HWND application;
    pending = std::move(work);
    application = app.Handle();
    ::SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT_PTR timer, DWORD) {
      ::KillTimer(nullptr, timer);
      if (auto run = std::exchange(pending, nullptr)) run();
      ::PostMessageW(application, WM_CLOSE, 0, 0);
    });
    app.Run(*window);
  }
};

}  // namespace win32
