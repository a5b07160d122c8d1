#include "platform/font_metrics.h"

#include <cstdint>

namespace fontmetrics {

namespace {

constexpr std::size_t kUnitsPerEm = 18;  // in 'head'
constexpr std::size_t kWinAscent = 74;   // in 'OS/2', then usWinDescent
constexpr std::size_t kWinDescent = 76;

std::optional<std::uint32_t> BigEndian16(std::string_view table, std::size_t offset) {
  if (table.size() < offset + 2) return std::nullopt;
  return static_cast<std::uint32_t>(static_cast<unsigned char>(table[offset]) << 8 |
                                    static_cast<unsigned char>(table[offset + 1]));
}

int CeilPixels(std::uint32_t units, int pixelHeight, std::uint32_t unitsPerEm) {
  const auto scaled = static_cast<std::uint64_t>(units) * static_cast<std::uint64_t>(pixelHeight);
  return static_cast<int>((scaled + unitsPerEm - 1) / unitsPerEm);
}

}  // namespace

std::optional<LineMetrics> WindowsLine(std::string_view head, std::string_view os2,
                                       int pixelHeight) {
  const auto unitsPerEm = BigEndian16(head, kUnitsPerEm);
  const auto ascent = BigEndian16(os2, kWinAscent);
  const auto descent = BigEndian16(os2, kWinDescent);
  if (!unitsPerEm || *unitsPerEm == 0 || !ascent || !descent || pixelHeight < 0) {
    return std::nullopt;
  }
  return LineMetrics{CeilPixels(*ascent, pixelHeight, *unitsPerEm),
                     CeilPixels(*descent, pixelHeight, *unitsPerEm)};
}

}  // namespace fontmetrics
