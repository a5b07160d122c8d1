#include "author/disc_run.h"

#include "app/lifecycle.h"
#include "author/disc_files.h"
#include "launcher/launcher_settings.h"
#include "launcher/main_form.h"
#include "resources/defaults.h"

namespace author {

namespace {

class ReadLog : public IniObserver {
 public:
  explicit ReadLog(std::vector<Read>& reads) : reads_(reads) {}
  void OnRead(const IniRead& read) override {
    reads_.push_back({read.kind, std::string(read.section), std::string(read.key), read.present,
                      read.usedDefault, read.text, read.number});
  }

 private:
  std::vector<Read>& reads_;
};

}  // namespace

CurrentFolder::CurrentFolder(const std::filesystem::path& folder)
    : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(folder);
}

CurrentFolder::~CurrentFolder() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

DiscRun::DiscRun(const std::filesystem::path& folder)
    : folder_(folder), services_(platform.Services()) {
  LauncherSettings.Clear();
  platform.programPath = std::string(kProgramPath);
  platform.realFiles = recording::RecordingPlatform::FileAccess{
      FileExists, [](const std::string& path) { return ReadFile(path); },
      [](const std::string& path, std::uint64_t maxBytes) { return ReadFile(path, maxBytes); }};
  const std::string config = ProgramDir(platform) + std::string(defaults::kConfigFile);
  configFound = FileExists(config);
  if (configFound) configBytes = ReadFile(config);
  ReadLog log(reads);
  form_ = CreateMainForm(services_, &log);
  setupMessages = platform.messages;
  setupLogSize = platform.log.size();
}

DiscRun::~DiscRun() {
  form_.reset();
  LauncherSettings.Clear();
}

std::vector<Read> EmptyConfigReads() {
  LauncherSettings.Clear();
  std::vector<Read> reads;
  {
    recording::RecordingPlatform platform;
    platform.programPath = std::string(kProgramPath);
    platform.files[ProgramDir(platform) + std::string(defaults::kConfigFile)] = "";
    ReadLog log(reads);
    platform::Platform services = platform.Services();
    CreateMainForm(services, &log);
  }
  LauncherSettings.Clear();
  return reads;
}

}  // namespace author
