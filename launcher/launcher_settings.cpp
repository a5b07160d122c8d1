#include "launcher_settings.h"

TLauncherSettings LauncherSettings;

void TLauncherSettings::Clear() { *this = TLauncherSettings{}; }

std::string Stem(std::string_view fileName) {
  constexpr std::size_t kExtensionLength = 4;
  if (fileName.size() <= kExtensionLength) return {};
  return std::string(fileName.substr(0, fileName.size() - kExtensionLength));
}

std::string ProgramDir(const platform::System& system) {
  const std::string path = system.ProgramPath();
  const auto separator = path.find_last_of(system.PathSeparator());
  return separator == std::string::npos ? std::string{} : path.substr(0, separator + 1);
}
