#include "qt_single_instance.h"

namespace qtbackend {

platform::MutexResult CreateNamedMutex(const platform::Text&, std::function<void()>) {
  return {platform::MutexState::Created, std::make_unique<platform::NamedMutex>()};
}

void AskPreviousInstanceForward(const platform::Text&) {}

}  // namespace qtbackend
