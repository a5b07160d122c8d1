#include "launcher/launcher_settings.h"
#include "launcher/main_form.h"
#include "platform/media_player.h"

namespace {

std::string Quoted(const std::string& argument) { return '"' + argument + '"'; }

}  // namespace

bool TfrmMain::ExecuteFile(const std::string& file, const std::string& parameters,
                           const std::string& directory, int showMode) {
  return platform_.system.OpenWithShell({file, parameters, directory, showMode});
}

void TfrmMain::ShowFileError(std::string_view text, const std::string& fileName) {
  platform_.app.ShowMessage(std::string(text) + std::string(defaults::kMessageSeparator) +
                                fileName + std::string(defaults::kMessageTail),
                            LauncherSettings.ErrorCaption, platform::MessageIcon::None);
}

void TfrmMain::PlayMovie(const std::string& stem) {
  const std::string movie = stem + std::string(defaults::kMovieExtension);
  if (!platform_.system.FileExists(movie)) {
    ShowFileError(LauncherSettings.FileNotFoundText, movie);
    return;
  }
  // Quoted, so that names with blanks reach the player as one argument.
  if (ExecuteFile(std::string(platform::kMediaPlayer),
                  std::string(platform::kPlayParameter) + Quoted(movie),
                  ProgramDir(platform_.system), defaults::kStartShowMode)) {
    platform_.app.Terminate();
  } else {
    ShowFileError(defaults::kCannotStart, movie);
  }
}

void TfrmMain::OpenLink(const std::string& url) {
  if (url.empty()) return;
  platform_.app.Minimize();
  if (!ExecuteFile(url, {}, {}, defaults::kStartShowMode)) {
    platform_.app.Restore();
    ShowFileError(defaults::kCannotStart, url);
  }
}

void TfrmMain::imgBanner1Click() { OpenLink(LauncherSettings.Banner1Url); }
void TfrmMain::imgBanner2Click() { OpenLink(LauncherSettings.Banner2Url); }
void TfrmMain::imgCoverClick() { OpenLink(LauncherSettings.CoverUrl); }

void TfrmMain::btnFilterPackClick() {
  const std::string installer =
      LauncherSettings.FilterPack + std::string(defaults::kInstallerExtension);
  if (!platform_.system.FileExists(installer)) {
    ShowFileError(LauncherSettings.FileNotFoundText, installer);
    return;
  }
  platform_.app.Minimize();
  if (!ExecuteFile(installer, {}, ProgramDir(platform_.system), defaults::kStartShowMode)) {
    platform_.app.Restore();
    ShowFileError(defaults::kCannotStart, installer);
  }
}

void TfrmMain::btnCloseClick() { window_->Close(); }
