// The launcher's one window: its designed elements, its set-up from Autorun.inf and every
// handler.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "resources/defaults.h"
#include "launcher/ini_file.h"
#include "launcher/one_instance.h"
#include "platform/platform.h"

// The failures of one set-up, in order and each once (at least one); every other step still ran.
class SetupError : public std::runtime_error {
 public:
  explicit SetupError(std::vector<std::string> messages);
  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  std::vector<std::string> messages_;
};

class TfrmMain {
 public:
  // Creates the window and every designed element and component.
  explicit TfrmMain(platform::Platform& platform);
  ~TfrmMain();
  TfrmMain(const TfrmMain&) = delete;
  TfrmMain& operator=(const TfrmMain&) = delete;

  // The components' loaded step, once the design is in place.
  void Loaded();

  void FormCreate();
  void FormDestroy();
  void FormKeyPress(char& key);

  void imgBanner1Click();
  void imgBanner2Click();
  void imgCoverClick();
  void btnFilterPackClick();
  void btnCloseClick();
  void MovieButtonClick(platform::Button& sender);

  platform::Window& Window() { return *window_; }
  // Reports every read of the next set-up to `observer`, for tools that check a disc.
  void ObserveReads(IniObserver& observer) { iniObserver_ = &observer; }

  // The window's components.
  TOneInstance OneInstance;

 private:
  void ApplyTitle(const TIniFile& ini);
  void ApplyFrame(const TIniFile& ini, const defaults::Frame& frame, platform::Panel& panel,
                  platform::Image& image, std::string& picture, std::string& url);
  void ApplyMovieButtons(const TIniFile& ini);
  void ApplyFilterPack(const TIniFile& ini);
  void ApplyClose(const TIniFile& ini);

  // Runs one step of the set-up; a failure is noted for the set-up's report and leaves only that
  // step's element unset. False when the step failed.
  bool RunStep(const std::function<void()>& step);

  void CreateMovieButtons(int count);
  void FreeMovieButtons();

  void PlayMovie(const std::string& stem);
  void OpenLink(const std::string& url);
  bool ExecuteFile(const std::string& file, const std::string& parameters,
                   const std::string& directory, int showMode);
  void ShowFileError(std::string_view text, const std::string& fileName);

  platform::Platform& platform_;
  IniObserver* iniObserver_ = nullptr;
  std::vector<std::string> setupErrors_;
  std::unique_ptr<platform::Window> window_;
  // In design order; images after the panels that hold them.
  std::unique_ptr<platform::Label> lblShadow;
  std::unique_ptr<platform::Label> lblTitle;
  std::unique_ptr<platform::Panel> pnlCover;
  std::unique_ptr<platform::Image> imgCover;
  std::unique_ptr<platform::Button> btnFilterPack;
  std::unique_ptr<platform::Button> btnClose;
  std::unique_ptr<platform::Panel> pnlBanner1;
  std::unique_ptr<platform::Image> imgBanner1;
  std::unique_ptr<platform::Panel> pnlBanner2;
  std::unique_ptr<platform::Image> imgBanner2;
};
