#include "app/win32/lazy_module.h"

namespace win32 {

HMODULE LazyModule::Get() {
  // From the system folder only, never from the disc beside the program; a side-by-side
  // assembly of the manifest (the common controls) still takes precedence.
  if (!module_) module_ = ::LoadLibraryExW(name_, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  return module_;
}

}  // namespace win32
