#include "app/win32/com_apartment.h"

#include <objbase.h>
#include <windows.h>

#include "app/win32/lazy_module.h"

namespace win32 {

namespace {

class Apartment {
 public:
  Apartment() {
    const auto initialize = ole32_.Find<decltype(&::CoInitializeEx)>("CoInitializeEx");
    // Already entered by someone else counts too, and is left as often as it is entered.
    entered_ = initialize &&
               SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
  }
  ~Apartment() {
    if (!entered_) return;
    if (const auto leave = ole32_.Find<decltype(&::CoUninitialize)>("CoUninitialize")) leave();
  }
  Apartment(const Apartment&) = delete;
  Apartment& operator=(const Apartment&) = delete;

  bool Entered() const { return entered_; }

 private:
  LazyModule ole32_{L"ole32.dll"};
  bool entered_ = false;
};

}  // namespace

bool EnterComApartment() {
  static const Apartment apartment;
  return apartment.Entered();
}

}  // namespace win32
