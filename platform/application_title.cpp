#include "platform/application_title.h"

#include "platform/cp1254.h"

namespace platform {

Text DefaultTitle(const Text& programFileName) {
  const auto nameStart = programFileName.find_last_of("/\\");
  Text title = programFileName.substr(nameStart == Text::npos ? 0 : nameStart + 1);
  title = title.substr(0, title.find('.'));
  if (title.size() > 1) title = title.front() + cp1254::ToLower(title.substr(1));
  return title;
}

}  // namespace platform
