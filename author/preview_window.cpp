#include "author/preview_window.h"

#include <QCoreApplication>
#include <QPixmap>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/lifecycle.h"
#include "app/posix/file_lookup.h"
#include "author/disc_run.h"
#include "launcher/launcher_settings.h"
#include "launcher/main_form.h"
#include "platform/cp1254.h"

namespace author {

platform::Text PreviewSystem::ProgramPath() const { return platform::Text(kProgramPath); }

PreviewWindow::PreviewWindow(std::optional<platform::Text> skin)
    : app_(library_, platform::Text(kProgramPath)) {
  library_.FindFoldersWith(system_);
  if (skin) {
    forced_.emplace(library_, *skin);
    // A name the library does not know leaves the first built-in skin, of another name.
    skinKnown_ = library_.ActiveSkin() == *skin;
  }
}

PreviewWindow::~PreviewWindow() {
  // The movie buttons are the launcher's settings'; they go with the window, before Qt does.
  form_.reset();
  LauncherSettings.Clear();
}

bool PreviewWindow::SetUp() {
  LauncherSettings.Clear();
  platform::SkinManager& skins = forced_ ? static_cast<platform::SkinManager&>(*forced_) : library_;
  services_.emplace(platform::Platform{app_, system_, skins});
  form_ = CreateMainForm(*services_);
  return !app_.Terminated();
}

qtbackend::FormWidget& PreviewWindow::Form() const {
  return dynamic_cast<qtbackend::QtWindow&>(form_->Window()).widget();
}

QImage PreviewWindow::Render() const {
  qtbackend::FormWidget& form = Form();
  // A picture found undecodable while drawn makes its frame say so on the next paint, as the
  // launcher's window repaints it at once.
  form.grab();
  QCoreApplication::sendPostedEvents();
  return form.grab().toImage();
}

std::vector<std::string> AvailableSkins() {
  std::vector<std::string> names;
  std::error_code error;
  if (const auto folder = posix::ResolvePath(std::string(skin::kSkinFolder))) {
    for (std::filesystem::directory_iterator entry(*folder, error), end; !error && entry != end;
         entry.increment(error)) {
      const std::string name = entry->path().filename().string();
      const platform::Text text = cp1254::FromUtf8(name);
      // Only what [Window] Skin can name: a folder holding the skin file, Windows-1254 spelt.
      const std::optional<platform::Text> file = skin::SkinFilePath(text, '/');
      if (file && cp1254::ToUtf8(text) == name && posix::FileExists(*file)) names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  for (const skin::Skin& builtin : skin::kBuiltinSkins)
    names.push_back(cp1254::ToUtf8(builtin.name));
  return names;
}

}  // namespace author
