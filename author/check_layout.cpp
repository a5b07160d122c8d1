#include "check_files.h"

namespace author {

void CheckLayout(DiscRun&, const ConfigLines&, Findings&) {}

}  // namespace author
