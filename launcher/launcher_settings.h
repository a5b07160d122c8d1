// The values read from Autorun.inf that the launcher needs after start-up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/program_dir.h"

struct TLauncherSettings {
  std::string TitleText;
  std::string SkinName;
  std::string Banner1Picture;
  std::string Banner2Picture;
  std::string CoverPicture;
  std::string Banner1Url;
  std::string Banner2Url;
  std::string CoverUrl;
  std::string FilterPack;
  std::string CloseText;
  std::string ErrorCaption;
  std::string FileNotFoundText;
  std::string NoPictureText;
  std::int32_t ButtonCount = 0;
  std::vector<std::string> MovieFiles;
  std::vector<std::unique_ptr<platform::Button>> MovieButtons;

  // Back to the start state: empty strings and lists, no buttons.
  void Clear();
};

// One record for the whole program, cleared at program end.
extern TLauncherSettings LauncherSettings;

// A configured file name less its last four characters; the launcher appends its own extension.
std::string Stem(std::string_view fileName);

using platform::ProgramDir;
