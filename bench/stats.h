// Summaries of a benchmark's repeated figures.
#pragma once

#include <algorithm>
#include <vector>

namespace bench {

// The middle value; the mean of the two middle ones for an even count. values is not empty.
inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

inline double Min(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

inline double Max(const std::vector<double>& values) {
  return *std::max_element(values.begin(), values.end());
}

}  // namespace bench
