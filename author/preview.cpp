#include "commands.h"

namespace author {

int RunPreview(Arguments, std::ostream&, std::ostream& err) {
  err << "disc-author: not built yet\n";
  return kCannotRun;
}

}  // namespace author
