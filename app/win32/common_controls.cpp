/*
 * Makes tool-tip windows with the common controls bound through an activation context. The context
 * is built once from the program file's manifest resource, and CommonControlsScope activates it
 * for the current thread as long as the scope lives. Loading, class registration and window
 * creation all happen inside such a scope.
 */
#include "app/win32/common_controls.h"

#include <commctrl.h>

#include <vector>

#include "app/win32/lazy_module.h"

namespace win32 {

namespace {

// The program file's second manifest as an activation context, made once and kept for the rest
// of the process; INVALID_HANDLE_VALUE when the program file has none.
HANDLE CommonControlsContext() {
  static const HANDLE context = [] {
    std::vector<wchar_t> path(32768);
    const HMODULE program = ::GetModuleHandleW(nullptr);
    const DWORD length = ::GetModuleFileNameW(program, path.data(), path.size());
    // A length equal to the buffer size means the path was cut off.
    if (length == 0 || length >= path.size()) return INVALID_HANDLE_VALUE;
    ACTCTXW request{};
    request.cbSize = sizeof(request);
    request.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = path.data();
    request.hModule = program;
    request.lpResourceName = ISOLATIONAWARE_MANIFEST_RESOURCE_ID;
    return ::CreateActCtxW(&request);
  }();
  return context;
}

}  // namespace

CommonControlsScope::CommonControlsScope() {
  const HANDLE context = CommonControlsContext();
  active_ = context != INVALID_HANDLE_VALUE && ::ActivateActCtx(context, &cookie_);
}

CommonControlsScope::~CommonControlsScope() {
  // Activations form a stack per thread, so scopes must end in reverse order on the thread that
  // began them.
  if (active_) ::DeactivateActCtx(0, cookie_);
}

HWND CreateToolTipWindow(HWND owner) {
  // Must come before the module is used, so that the DLL's name resolves under the context.
  const CommonControlsScope commonControls;
  static LazyModule module(L"comctl32.dll");
  // The outcome is kept, failure included: later calls do not try again.
  static const bool registered = [] {
    const auto initialize = module.Find<decltype(&::InitCommonControlsEx)>("InitCommonControlsEx");
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    return initialize && initialize(&classes) != FALSE;
  }();
  if (!registered) return nullptr;
  return ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                           WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                           ::GetModuleHandleW(nullptr), nullptr);
}

}  // namespace win32
