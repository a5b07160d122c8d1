#include "check_files.h"

namespace author {

void CheckFiles(DiscRun&, const ConfigLines&, Findings&) {}

}  // namespace author
