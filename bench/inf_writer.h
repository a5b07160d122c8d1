// Generated Autorun.inf files for the hostile-disc benchmark: the sample disc's own lines with
// unrelated material around and inside them, or with many movie buttons.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// One section of an Autorun.inf, its lines without their line ends. The first section of a
// file has no header and holds the lines before any.
struct InfSection {
  std::string name;
  std::string header;
  std::vector<std::string> lines;
};

std::vector<InfSection> ParseSections(std::string_view text);

// The unrelated material a file is filled with.
enum class Filler {
  // Sections [UnrelatedNNNNNNN] of 64 distinct keys KeyNNNNNNN=..., and distinct keys
  // UnrelatedNNNNNNN=... inside the sections the launcher reads.
  kDistinctKeys,
  // Sections [FillerNNNNNNN] of 1,000 lines alternating "k=v" and "a" (no '='), and the same
  // two lines, over and over, inside the sections the launcher reads.
  kRepeatedLines,
};

std::string_view FillerName(Filler filler);
// Where the material of a sized file goes, for the benchmark's output.
std::string DescribeSizedInf(Filler filler);

// The sample's sections with unrelated material up to about total_bytes in all: 90% in
// unrelated sections before the sample's, 10% spread over the sample's sections, each share
// at the top of its section, before the keys the launcher reads. Returns the file's size.
std::uint64_t WriteSizedInf(const std::filesystem::path& path,
                            const std::vector<InfSection>& sample, Filler filler,
                            std::uint64_t total_bytes);

// The sample's sections with [Window] Buttons=count and, when keyed, every button keyed: FileNN
// and NameNN in [Movie], XPosNN and YPosNN in [Buttons], numbered 01..99, 100, ... (unkeyed, the
// buttons take the defaults: what the widgets alone cost). Beside them, unrelated_bytes of
// distinct keys: 90% in unrelated sections before the sample's, 5% each at the top of [Movie]
// and [Buttons]. Returns the file's size.
std::uint64_t WriteButtonsInf(const std::filesystem::path& path,
                              const std::vector<InfSection>& sample, int count, bool keyed,
                              std::uint64_t unrelated_bytes);

}  // namespace bench
