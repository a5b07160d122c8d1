#include "qt_system.h"

#include "desktop_shell.h"
#include "file_lookup.h"
#include "program_path.h"
#include "qt_single_instance.h"

namespace qtbackend {

bool QtSystem::FileExists(const platform::Text& path) const { return posix::FileExists(path); }

std::optional<std::string> QtSystem::ReadFile(const platform::Text& path) const {
  return posix::ReadFile(path);
}

platform::Text QtSystem::ProgramPath() const { return posix::ProgramPath(); }

bool QtSystem::OpenWithShell(const platform::ShellRequest& request) {
  return posix::OpenWithDesktop(request);
}

platform::MutexResult QtSystem::CreateNamedMutex(const platform::Text& name) {
  return qtbackend::CreateNamedMutex(name, [this] { app_.BringForward(); });
}

void QtSystem::SwitchToPrevious(const platform::Text& name) { AskPreviousInstanceForward(name); }

}  // namespace qtbackend
