#include "commands.h"

namespace author {

int RunDryRun(Arguments, std::ostream&, std::ostream& err) {
  err << "disc-author: not built yet\n";
  return kCannotRun;
}

}  // namespace author
