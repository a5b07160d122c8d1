#include "app/win32/callback_guard.h"

namespace win32 {

namespace {

std::function<void(const std::string&)>& Reporter() {
  static std::function<void(const std::string&)> reporter;
  return reporter;
}

}  // namespace

void SetCallbackErrorReporter(std::function<void(const std::string& message)> reporter) {
  Reporter() = std::move(reporter);
}

void ReportCallbackError(const char* message) noexcept {
  // A report that fails in turn (no memory for the box) is dropped: the loop must go on.
  try {
    if (Reporter()) Reporter()(message);
  } catch (...) {
  }
}

}  // namespace win32
