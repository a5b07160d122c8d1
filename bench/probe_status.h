// How setup_probe ends when it has no figures to give, as it and the benchmark agree.
#pragma once

namespace bench {

inline constexpr int kProbeUsage = 2;
inline constexpr int kProbeBoxShown = 3;
inline constexpr int kProbeOutOfMemory = 4;
inline constexpr int kProbeEndedEarly = 5;

}  // namespace bench
