// The Win32 backend in the test's own process: an application and its form. The windows it makes
// are read with the helpers the end-to-end tests read the program's windows with.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/skins/skin_library.h"
#include "app/win32/win32_application.h"
#include "app/win32/win32_window.h"
#include "resources/form_design.h"
#include "tests/app/win32/launcher_process.h"

namespace win32 {

// A child's box in its parent's client area.
inline platform::Box BoxOf(HWND child) {
  const RECT rect = e2e::BoxIn(child, ::GetParent(child));
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

inline HWND ChildCaptioned(HWND window, const std::wstring& caption) {
  for (HWND child : e2e::Children(window)) {
    if (e2e::WindowText(child) == caption) return child;
  }
  return nullptr;
}

struct FormFixture {
  skin::SkinLibrary skins;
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
