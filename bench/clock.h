// The one clock of the benchmarks: steady, and shared by every process on the machine, so a
// time a child prints can be set against the moment the parent forked it.
#pragma once

#include <chrono>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace bench
