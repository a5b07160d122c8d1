// disc-author preview: the launcher's window for a disc, drawn by the Linux launcher's own
// backend on Qt's offscreen platform and saved as PNG.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "author/commands.h"
#include "author/disc_run.h"
#include "author/preview_outline.h"
#include "author/preview_window.h"
#include "author/text.h"
#include "platform/cp1254.h"

namespace author {

namespace {

namespace fs = std::filesystem;

struct Options {
  std::optional<std::string> skin;  // UTF-8
  bool outline = false;
  std::optional<fs::path> output;
  fs::path folder = ".";
};

// Nothing when the arguments are wrong; `err` has been told why.
std::optional<Options> ParseOptions(Arguments args, std::ostream& err) {
  Options options;
  bool folderGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--skin" || arg == "--output") {
      if (i + 1 == args.size()) {
        err << "disc-author: " << arg << " needs a value\n";
        return std::nullopt;
      }
      const std::string& value = args[++i];
      if (arg == "--skin") {
        options.skin = value;
      } else {
        options.output = value;
      }
    } else if (arg == "--outline") {
      options.outline = true;
    } else if (arg.starts_with("-") || folderGiven) {
      err << "disc-author: preview does not take \"" << arg << "\"\n";
      return std::nullopt;
    } else {
      options.folder = arg;
      folderGiven = true;
    }
  }
  return options;
}

// A new file of its own in the temporary folder: the disc folder is burned as it is.
std::optional<fs::path> TemporaryPicture(std::ostream& err) {
  std::error_code error;
  const fs::path folder = fs::temp_directory_path(error);
  if (error) {
    err << "disc-author: no temporary folder: " << error.message() << '\n';
    return std::nullopt;
  }
  std::string pattern = (folder / "disc-author-preview-XXXXXX.png").string();
  const int file = ::mkstemps(pattern.data(), 4);
  if (file < 0) {
    err << "disc-author: cannot make a file in " << folder.string() << '\n';
    return std::nullopt;
  }
  ::close(file);
  return fs::path(pattern);
}

}  // namespace

int RunPreview(Arguments args, std::ostream& out, std::ostream& err) {
  const std::optional<Options> options = ParseOptions(args, err);
  if (!options) return kCannotRun;
  // Before the disc folder becomes the current directory, which a relative name is not from.
  std::optional<fs::path> output = options->output;
  if (output) output = fs::absolute(*output);

  // The launcher's own drawing without any display, whatever DISPLAY says.
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::error_code error;
  const fs::path folder = fs::absolute(options->folder, error);
  if (!fs::is_directory(folder, error)) {
    err << "disc-author: " << InQuotes(options->folder.string()) << " is not a folder\n";
    return kCannotRun;
  }
  CurrentFolder disc(folder);
  std::optional<platform::Text> skin;
  if (options->skin) skin = cp1254::FromUtf8(*options->skin);
  PreviewWindow window(skin);
  if (!window.SkinKnown()) {
    err << "disc-author: no skin " << InQuotes(*options->skin) << "; the disc can use";
    const char* separator = " ";
    for (const std::string& name : AvailableSkins()) {
      err << separator << InQuotes(name);
      separator = ", ";
    }
    err << '\n';
    return kCannotRun;
  }
  if (!window.SetUp()) {
    err << "disc-author: " << InQuotes(folder.string())
        << " holds no Autorun.inf: the launcher shows only a box and ends, there is no window\n";
    return kCannotRun;
  }
  for (const ShownBox& box : window.Boxes()) {
    err << "disc-author: warning: the launcher shows a box: " << cp1254::ToUtf8(box.text) << '\n';
  }

  QImage picture = window.Render();
  if (options->outline) {
    DrawOutline(picture, window.Form().Client().geometry(), PlacedBoxes(window.Form()));
  }
  if (!output) output = TemporaryPicture(err);
  if (!output) return kCannotRun;
  if (!picture.save(QString::fromStdString(output->string()), "PNG")) {
    err << "disc-author: cannot write " << InQuotes(output->string()) << '\n';
    return kCannotRun;
  }
  out << output->string() << '\n';
  return kClean;
}

}  // namespace author
