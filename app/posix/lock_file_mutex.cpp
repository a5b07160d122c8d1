#include "app/posix/lock_file_mutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <utility>

#include "app/posix/unique_fd.h"
#include "platform/instance_name_hash.h"

namespace posix {
namespace {

// Room for the folder and a suffix within a local socket's 108-byte path.
constexpr std::size_t kMaxFileNameLength = 48;

// Closing the file drops the lock. The file itself stays: removing it could leave two starts
// holding locks on two different files of the same name.
class LockFile final : public platform::NamedMutex {
 public:
  explicit LockFile(UniqueFd fd) : fd_(std::move(fd)) {}

 private:
  UniqueFd fd_;
};

// True when the folder exists, or was made, as a real directory of ours that nobody else can
// enter; a symbolic link is refused.
bool MakePrivateFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  const UniqueFd folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat info {};
  return folder && ::fstat(folder.Get(), &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

std::optional<std::string> AbsolutePathFromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || value[0] != '/') return std::nullopt;
  return std::string(value);
}

}  // namespace

platform::MutexResult CreateLockFileMutex(const platform::Text& name) {
  const auto folder = PrivateFolder();
  if (!folder) return {platform::MutexState::Failed, nullptr};
  return CreateLockFileMutex(*folder, name);
}

platform::MutexResult CreateLockFileMutex(const std::string& folder, const platform::Text& name) {
  const std::string path = folder + "/" + SafeFileName(name) + ".lock";
  UniqueFd file(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!file) return {platform::MutexState::Failed, nullptr};
  if (::flock(file.Get(), LOCK_EX | LOCK_NB) == 0) {
    return {platform::MutexState::Created, std::make_unique<LockFile>(std::move(file))};
  }
  if (errno == EWOULDBLOCK) {
    return {platform::MutexState::AlreadyExists, std::make_unique<LockFile>(std::move(file))};
  }
  return {platform::MutexState::Failed, nullptr};
}

std::optional<std::string> PrivateFolder() {
  if (const auto runtime = AbsolutePathFromEnvironment("XDG_RUNTIME_DIR")) {
    const std::string folder = *runtime + "/disc-launcher";
    if (MakePrivateFolder(folder)) return folder;
  }
  const std::string folder = AbsolutePathFromEnvironment("TMPDIR").value_or("/tmp") +
                             "/disc-launcher-" + std::to_string(::geteuid());
  if (MakePrivateFolder(folder)) return folder;
  return std::nullopt;
}

std::string SafeFileName(const platform::Text& name) {
  // No other name gives a lone "_".
  if (name.empty()) return "_";
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string safe;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
        (byte >= 'a' && byte <= 'z')) {
      safe += c;
    } else {
      safe += '_';
      safe += kHex[byte >> 4];
      safe += kHex[byte & 15];
    }
  }
  if (safe.size() <= kMaxFileNameLength) return safe;
  // A hash of the whole name; the '-' keeps shortened names apart from all others.
  const std::string suffix = platform::InstanceNameHash(name);
  return safe.substr(0, kMaxFileNameLength - 1 - suffix.size()) + "-" + suffix;
}

}  // namespace posix
