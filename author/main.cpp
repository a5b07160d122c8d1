// disc-author: checks, previews and dry-runs a launcher disc folder before it is burned.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "author/caption_measure.h"
#include "author/commands.h"
#include "author/host_system.h"

namespace {

// After author::kCheckUsage.
constexpr const char* kOtherUsage =
#ifdef AUTHOR_WITH_PREVIEW
    "       disc-author preview [--skin NAME] [--outline] [--output FILE.png] [FOLDER]\n"
#endif
    "       disc-author dry-run [FOLDER]\n"
    "       disc-author make-disc [--force] [--iso FILE.iso] [--launchers FOLDER] AUTHOR_FOLDER "
    "OUT_FOLDER\n"
    "       disc-author --version\n"
    "FOLDER is the disc folder holding Autorun.inf, the current directory when left out.\n";

}  // namespace

// Handles version and help first, then passes the rest of the arguments to the command's function,
// whose result becomes the exit status.
int main(int argc, char** argv) {
#ifdef _WIN32
  // Reports are UTF-8; a console shows them as such.
  SetConsoleOutputCP(CP_UTF8);
#endif
  // check and dry-run get these bytes as argv holds them; make-disc and preview read the arguments
  // again as UTF-8.
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (!args.empty() && args[0] == "--version") {
    std::cout << "disc-author " << AUTHOR_VERSION << '\n';
    return author::kClean;
  }
  // No arguments is a failure with the usage on stderr; asked-for help goes to stdout and
  // succeeds.
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    (args.empty() ? std::cerr : std::cout) << author::kCheckUsage << kOtherUsage;
    return args.empty() ? author::kCannotRun : author::kClean;
  }
  const std::string& command = args[0];
  // A view into `args`, without the command; the test above keeps the size from going below zero.
  const author::Arguments rest(args.data() + 1, args.size() - 1);
  try {
    // The backend measures the captions; without one, check leaves them.
#ifdef AUTHOR_WITH_PREVIEW
    const std::unique_ptr<author::CaptionMeasure> captions = author::MakeCaptionMeasure();
#else
    // Null here, so check and make-disc receive a null pointer.
    const std::unique_ptr<author::CaptionMeasure> captions;
#endif
    if (command == "check") return author::RunCheck(rest, std::cout, std::cerr, captions.get());
    if (command == "dry-run") return author::RunDryRun(rest, std::cout, std::cerr);
    if (command == "make-disc") {
      // Kept in a variable because Arguments is only a view; subspan(1) drops the command, which
      // is still the first element.
      const std::vector<std::string> utf8 = author::Utf8Arguments(argc, argv);
      return author::RunMakeDisc(author::Arguments(utf8).subspan(1), std::cout, std::cerr,
                                 captions.get());
    }
#ifdef AUTHOR_WITH_PREVIEW
    if (command == "preview") {
      const std::vector<std::string> utf8 = author::Utf8Arguments(argc, argv);
      return author::RunPreview(author::Arguments(utf8).subspan(1), std::cout, std::cerr);
    }
#endif
  } catch (const std::exception& error) {
    std::cerr << "disc-author: " << error.what() << '\n';
    return author::kCannotRun;
  }
  // Reached when no command matched, as "preview" in a build without AUTHOR_WITH_PREVIEW.
  std::cerr << "disc-author: unknown command \"" << command << "\"\n"
            << author::kCheckUsage << kOtherUsage;
  return author::kCannotRun;
}
