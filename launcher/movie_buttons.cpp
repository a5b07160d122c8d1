#include "launcher/movie_buttons.h"

#include "launcher/launcher_settings.h"
#include "launcher/main_form.h"
#include "resources/defaults.h"

bool IsButtonCount(int count) { return count >= 0 && count <= defaults::kMaxButtonCount; }

std::string TwoDigits(int number) {
  const std::string digits = std::to_string(number);
  return digits.size() < 2 ? '0' + digits : digits;
}

void TfrmMain::CreateMovieButtons(int count) {
  FreeMovieButtons();
  if (!IsButtonCount(count)) {
    throw platform::Error(std::string(defaults::kBadButtonCount) + std::to_string(count));
  }
  auto& settings = LauncherSettings;
  settings.MovieFiles.assign(count, {});
  settings.MovieButtons.resize(count);
  // A button the platform cannot create stays missing; the others are still made.
  for (auto& button : settings.MovieButtons) {
    RunStep([&] {
      button = window_->CreateRuntimeButton();
      button->SetOnClick([this](platform::Button& sender) { MovieButtonClick(sender); });
    });
  }
}

void TfrmMain::FreeMovieButtons() {
  auto& settings = LauncherSettings;
  for (std::size_t i = 0; i < settings.MovieButtons.size(); ++i) {
    if (i < settings.MovieFiles.size()) settings.MovieFiles[i].clear();
    settings.MovieButtons[i].reset();
  }
  settings.MovieButtons.clear();
}

void TfrmMain::ApplyMovieButtons(const TIniFile& ini) {
  auto& settings = LauncherSettings;
  settings.ButtonCount = ini.ReadInteger("Window", "Buttons", defaults::kButtonCount);
  CreateMovieButtons(settings.ButtonCount);
  const auto& box = defaults::kMovieButton;
  // One size for every button: read once, not once a button.
  const int width = ini.ReadInteger("Buttons", "Width", box.width);
  const int height = ini.ReadInteger("Buttons", "Height", box.height);
  for (int i = 0; i < settings.ButtonCount; ++i) {
    const std::string nn = TwoDigits(i + 1);
    auto& movie = settings.MovieFiles[i];
    movie = Stem(ini.ReadString("Movie", "File" + nn, defaults::kMovieFile));
    if (!settings.MovieButtons[i]) continue;
    auto& button = *settings.MovieButtons[i];
    const int left = ini.ReadInteger("Buttons", "XPos" + nn, box.left);
    const int top = ini.ReadInteger("Buttons", "YPos" + nn, box.top);
    button.SetBounds({left, top, width, height});
    button.SetCaption(ini.ReadString("Movie", "Name" + nn, defaults::kMovieName));
    button.SetHint(movie + std::string(defaults::kMovieExtension));
    button.SetShowHint(true);
    button.SetTag(i);
    button.SetTabStop(true);
    if (i == 0) button.SetDefault(true);
  }
}

void TfrmMain::MovieButtonClick(platform::Button& sender) {
  PlayMovie(LauncherSettings.MovieFiles.at(sender.Tag()));
}
