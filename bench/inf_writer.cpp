/*
 * Splits a sample file into sections and writes enlarged copies of it to disk. Both writers follow
 * one path: a LineWriter buffers the text and counts bytes, and a Material that shares it adds
 * filler until a byte target is met, first as whole sections and then under the sample's own
 * headers. Because the targets are read from the writer's running count, filler and sample lines
 * must go through the same LineWriter. Close has to come last, since it writes out the remaining
 * buffer and gives the final size.
 */
#include "bench/inf_writer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <system_error>

namespace bench {

namespace {

constexpr std::size_t kFlushSize = 1 << 20;
constexpr int kKeysPerSection = 64;
constexpr int kLinesPerFillerSection = 1000;
// A minimum, not a limit: serial 10,000,000 is written with eight digits, so names stay distinct.
constexpr int kSerialWidth = 7;
constexpr double kFrontShare = 0.9;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Lines with Windows line ends, written through a buffer.
class LineWriter {
 public:
  explicit LineWriter(const std::filesystem::path& path) : file_(std::fopen(path.c_str(), "wb")) {
    if (!file_) throw std::system_error(errno, std::generic_category(), path.string());
    // The buffer is flushed only at line ends, so it can pass kFlushSize by part of a line; the
    // extra 4096 bytes let ordinary lines do so without a reallocation.
    buffer_.reserve(kFlushSize + 4096);
  }

  LineWriter& operator<<(std::string_view text) {
    buffer_ += text;
    return *this;
  }

  // A number of at least width digits, zeros in front.
  LineWriter& Number(std::uint64_t number, int width = 0) {
    // Room enough for the 20 digits of the largest 64-bit value, so to_chars can't run out of
    // space.
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    const int length = static_cast<int>(end - digits);
    if (length < width) buffer_.append(static_cast<std::size_t>(width - length), '0');
    buffer_.append(digits, end);
    return *this;
  }

  void EndLine() {
    buffer_ += "\r\n";
    if (buffer_.size() >= kFlushSize) Flush();
  }

  // Includes text still in the buffer, so size targets can be checked after each line without a
  // flush.
  std::uint64_t Written() const { return written_ + buffer_.size(); }

  // Must be called to complete the file: the destructor closes the handle but drops whatever is
  // still buffered.
  std::uint64_t Close() {
    Flush();
    // release() gives up ownership first, so FileCloser can't close the handle a second time. The
    // result is checked because the C library may write its own buffered data, and fail, only
    // here.
    if (std::fclose(file_.release()) != 0) {
      throw std::system_error(errno, std::generic_category(), "closing a generated file");
    }
    return written_;
  }

 private:
  void Flush() {
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_.get()) != buffer_.size()) {
      throw std::system_error(errno, std::generic_category(), "writing a generated file");
    }
    written_ += buffer_.size();
    buffer_.clear();
  }

  std::unique_ptr<std::FILE, FileCloser> file_;
  std::string buffer_;
  std::uint64_t written_ = 0;
};

// Folds only A to Z, whatever the locale; bytes above 127 must match exactly.
bool SameName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Numbers the material's sections and keys across a whole file, so no two names repeat.
class Material {
 public:
  Material(LineWriter& out, Filler filler) : out_(out), filler_(filler) {}

  // Stops at the first line that reaches the target, so it overshoots by less than one line and
  // may cut the last section short. A full distinct section takes 20 bytes of header and 64 lines
  // of 36 bytes, 2,324 in all. Zero bytes writes nothing.
  void Sections(std::uint64_t bytes) {
    const std::uint64_t end = out_.Written() + bytes;
    while (out_.Written() < end) {
      if (filler_ == Filler::kDistinctKeys) {
        (out_ << "[Unrelated").Number(serial_++, kSerialWidth) << "]";
        out_.EndLine();
        // The header took a number from the same counter: [Unrelated0000001] is followed by
        // Key0000002 to Key0000065, and the next section is number 66.
        for (int k = 0; k < kKeysPerSection && out_.Written() < end; ++k) {
          (out_ << "Key").Number(serial_, kSerialWidth) << "=unrelated value ";
          // The counter advances only here, after the key has used it, so key and value carry the
          // same number.
          out_.Number(serial_++, kSerialWidth).EndLine();
        }
      } else {
        (out_ << "[Filler").Number(serial_++, kSerialWidth) << "]";
        out_.EndLine();
        for (int k = 0; k < kLinesPerFillerSection && out_.Written() < end; ++k) RepeatedLine(k);
      }
    }
  }

  // Writes no header, so the keys join whichever section was written last; call it right after
  // that section's header.
  void Keys(std::uint64_t bytes) {
    const std::uint64_t end = out_.Written() + bytes;
    for (int k = 0; out_.Written() < end; ++k) {
      if (filler_ == Filler::kDistinctKeys) {
        (out_ << "Unrelated").Number(serial_, kSerialWidth) << "=unrelated value ";
        out_.Number(serial_++, kSerialWidth).EndLine();
      } else {
        RepeatedLine(k);
      }
    }
  }

 private:
  void RepeatedLine(int k) {
    out_ << (k % 2 ? "a" : "k=v");
    out_.EndLine();
  }

  LineWriter& out_;
  Filler filler_;
  std::uint64_t serial_ = 1;
};

void WriteHeader(LineWriter& out, const InfSection& section) {
  if (section.header.empty()) return;
  out << section.header;
  out.EndLine();
}

void WriteLines(LineWriter& out, const std::vector<std::string>& lines) {
  for (const auto& line : lines) {
    out << line;
    out.EndLine();
  }
}

// Counts the bytes WriteHeader and WriteLines will produce, with 2 for each "\r\n"; it must change
// along with them.
std::uint64_t SampleSize(const std::vector<InfSection>& sample) {
  std::uint64_t size = 0;
  for (const auto& section : sample) {
    if (!section.header.empty()) size += section.header.size() + 2;
    for (const auto& line : section.lines) size += line.size() + 2;
  }
  return size;
}

// A button number as the launcher's keys carry it: at least two digits.
LineWriter& ButtonNumber(LineWriter& out, int number) { return out.Number(number, 2); }

}  // namespace

// Always returns at least one section, the headerless one, even for empty text. Accepts "\n" and
// "\r\n" line ends and a last line with neither; a final line end adds no empty line.
std::vector<InfSection> ParseSections(std::string_view text) {
  std::vector<InfSection> sections(1);
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::string_view trimmed = Trim(line);
    const std::size_t close = trimmed.rfind(']');
    // The name runs to the last ']', so "[ Movie ] x" is named "Movie" while the header keeps the
    // raw line. With '[' in front, close is at least 1 and close - 1 can't wrap. A '[' line
    // without ']' stays an ordinary line.
    if (trimmed.starts_with('[') && close != trimmed.npos) {
      sections.push_back({std::string(Trim(trimmed.substr(1, close - 1))), std::string(line), {}});
    } else {
      sections.back().lines.emplace_back(line);
    }
  }
  return sections;
}

std::string_view FillerName(Filler filler) {
  return filler == Filler::kDistinctKeys ? "distinct keys" : "repeated k=v / a lines";
}

// The figures are written out by hand and must be kept in step with kFrontShare, kKeysPerSection,
// kLinesPerFillerSection and kSerialWidth.
std::string DescribeSizedInf(Filler filler) {
  if (filler == Filler::kDistinctKeys) {
    return "the sample's lines; 90% of the size in unrelated sections [UnrelatedNNNNNNN] of 64 "
           "distinct keys KeyNNNNNNN=unrelated value NNNNNNN before them, 10% as distinct keys "
           "UnrelatedNNNNNNN=... at the top of each of the sample's sections";
  }
  return "the sample's lines; 90% of the size in sections [FillerNNNNNNN] of 1,000 lines "
         "alternating k=v and a (no '=') before them, 10% as the same two lines over and over at "
         "the top of each of the sample's sections";
}

std::uint64_t WriteSizedInf(const std::filesystem::path& path,
                            const std::vector<InfSection>& sample, Filler filler,
                            std::uint64_t total_bytes) {
  LineWriter out(path);
  Material material(out, filler);
  // The min keeps the unsigned subtraction from wrapping: a sample larger than total_bytes gets no
  // filler and is written at its own size.
  const std::uint64_t budget = total_bytes - std::min(total_bytes, SampleSize(sample));
  const auto front = static_cast<std::uint64_t>(budget * kFrontShare);
  // The headerless first section gets no share, hence size() - 1. With total_bytes 1,000,000, a
  // sample of 2,000 bytes and four sections, the budget is 998,000, front 898,200 and inner 99,800
  // / 3 = 33,266.
  const std::uint64_t inner = (budget - front) / std::max<std::size_t>(sample.size() - 1, 1);
  material.Sections(front);
  for (const auto& section : sample) {
    WriteHeader(out, section);
    if (!section.header.empty()) material.Keys(inner);
    WriteLines(out, section.lines);
  }
  return out.Close();
}

std::uint64_t WriteButtonsInf(const std::filesystem::path& path,
                              const std::vector<InfSection>& sample, int count, bool keyed,
                              std::uint64_t unrelated_bytes) {
  constexpr int kLeft = 263;
  constexpr int kTop = 98;
  constexpr int kRowHeight = 24;
  constexpr int kRows = 11;  // down to the codec-pack button
  LineWriter out(path);
  Material material(out, Filler::kDistinctKeys);
  const auto front = static_cast<std::uint64_t>(unrelated_bytes * kFrontShare);
  const std::uint64_t inner = (unrelated_bytes - front) / 2;
  material.Sections(front);
  for (const auto& section : sample) {
    WriteHeader(out, section);
    // The sample's own lines in [Movie] and [Buttons] are not copied: filler and generated keys
    // take their place, and when keyed is false only the filler remains.
    if (SameName(section.name, "Movie")) {
      material.Keys(inner);
      for (int i = 1; keyed && i <= count; ++i) {
        // Button 1 gives File01=Film\Bolum01.avi, and button 100 gives File100=Film\Bolum100.avi.
        ButtonNumber(out << "File", i) << "=Film\\Bolum";
        ButtonNumber(out, i) << ".avi";
        out.EndLine();
        ButtonNumber(out << "Name", i) << "=&";
        ButtonNumber(out, i) << ". B\xF6l\xFCm";  // "Bölüm", Windows-1254
        out.EndLine();
      }
    } else if (SameName(section.name, "Buttons")) {
      material.Keys(inner);
      for (int i = 1; keyed && i <= count; ++i) {
        ButtonNumber(out << "XPos", i) << "=";
        out.Number(kLeft).EndLine();
        ButtonNumber(out << "YPos", i) << "=";
        // Rows run from 98 to 338 in steps of 24 and then start again: button 12 has the same
        // position as button 1, as XPos is the same for all.
        out.Number(kTop + kRowHeight * ((i - 1) % kRows)).EndLine();
      }
    } else {
      for (const auto& line : section.lines) {
        const std::string_view key = Trim(std::string_view(line).substr(0, line.find('=')));
        // The test for '=' is needed because without one the whole line counts as the key, and a
        // bare "Buttons" line would match. The count replaces an existing line; none is added
        // where the sample has none.
        const bool buttons = SameName(section.name, "Window") && line.find('=') != line.npos &&
                             SameName(key, "Buttons");
        if (buttons) {
          out << "Buttons=";
          out.Number(static_cast<std::uint64_t>(count)).EndLine();
        } else {
          out << line;
          out.EndLine();
        }
      }
    }
  }
  return out.Close();
}

}  // namespace bench
