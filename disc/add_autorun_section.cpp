// disc-autorun-section IN OUT: writes the author's Autorun.inf IN to OUT with the [AutoRun]
// section Windows needs added when it has none. Status 1 when a file cannot be read or written.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "disc/autorun_section.h"
#include "platform/cp1254.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: disc-autorun-section IN OUT\n");
    return 1;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string bytes;
  if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in || in.bad()) {
    std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
    return 1;
  }
  const disc::AutorunSection result = disc::AddAutorunSection(std::move(bytes));
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(result.text.data(), static_cast<std::streamsize>(result.text.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
    return 1;
  }
  const std::string program(disc::kWindowsProgram);
  switch (result.state) {
    case disc::AutorunSection::State::Added:
      std::printf("%s: [AutoRun] added (open=%s, icon=%s)\n", argv[1], program.c_str(),
                  program.c_str());
      break;
    case disc::AutorunSection::State::Present:
      std::printf("%s: [AutoRun] already starts %s\n", argv[1], program.c_str());
      break;
    case disc::AutorunSection::State::OtherProgram:
      std::fprintf(stderr,
                   "warning: %s: [AutoRun] open=%s, not %s: Windows will not start the "
                   "launcher; the section is kept as it is\n",
                   argv[1], cp1254::ToUtf8(result.open).c_str(), program.c_str());
      break;
  }
  return 0;
}
