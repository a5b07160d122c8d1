/*
 * Cuts the program's path just after its last separator; a path without one gives an empty text.
 */
#include "platform/program_dir.h"

namespace platform {

Text ProgramDir(const System& system) {
  const Text path = system.ProgramPath();
  const auto separator = path.find_last_of(system.PathSeparator());
  return separator == Text::npos ? Text{} : path.substr(0, separator + 1);
}

}  // namespace platform
