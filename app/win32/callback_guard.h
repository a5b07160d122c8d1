// The edge between the system's callbacks and the launcher: no exception may cross a window
// procedure, so every callback runs its work through Guarded.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace win32 {

// Who hears of an error caught at a callback's edge (the application shows it in a stop box).
void SetCallbackErrorReporter(std::function<void(const std::string& message)> reporter);

void ReportCallbackError(const char* message) noexcept;

// Runs work; an exception is reported and the fallback returned instead.
template <class Result, class Work>
Result Guarded(Result fallback, Work&& work) noexcept {
  try {
    return work();
  } catch (const std::exception& error) {
    ReportCallbackError(error.what());
  } catch (...) {
    ReportCallbackError("Unknown error");
  }
  return fallback;
}

}  // namespace win32
