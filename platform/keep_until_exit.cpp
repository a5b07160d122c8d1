#include "platform/keep_until_exit.h"

// clang says so through __has_feature, GCC through __SANITIZE_ADDRESS__.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define LAUNCHER_LEAK_CHECK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LAUNCHER_LEAK_CHECK 1
#endif

#ifdef LAUNCHER_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

void KeepUntilExit([[maybe_unused]] const void* object) {
#ifdef LAUNCHER_LEAK_CHECK
  if (object) __lsan_ignore_object(object);
#endif
}

}  // namespace platform
