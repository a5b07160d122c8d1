#include "app/win32/named_mutex.h"

#include "app/win32/unique_handle.h"
#include "app/win32/wide_text.h"

namespace win32 {

namespace {

class KernelMutex : public platform::NamedMutex {
 public:
  explicit KernelMutex(UniqueHandle handle) : handle_(std::move(handle)) {}

 private:
  UniqueHandle handle_;
};

}  // namespace

platform::MutexResult CreateNamedMutex(const platform::Text& name) {
  const std::optional<std::wstring> wide = ToWideName(name);
  if (!wide) return {};
  UniqueHandle handle(::CreateMutexW(nullptr, FALSE, wide->c_str()));
  // Read at once: the error code is only this call's until the next API call.
  const bool existed = ::GetLastError() == ERROR_ALREADY_EXISTS;
  if (!handle) return {};
  return {existed ? platform::MutexState::AlreadyExists : platform::MutexState::Created,
          std::make_unique<KernelMutex>(std::move(handle))};
}

}  // namespace win32
