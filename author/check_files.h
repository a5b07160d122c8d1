// What `check` finds beyond the text of Autorun.inf: the files it names and where the window
// places what it shows. Both look at the launcher's own set-up of the disc.
#pragma once

#include "author/capped_findings.h"
#include "author/disc_run.h"
#include "author/setup_reads.h"

namespace author {

// Pictures, movies and the installer: their names as the launcher turns them into paths, and
// whether each is there, in which letter case, and of its kind; these and the skin, whether their
// path leaves the disc.
void CheckFiles(DiscRun& run, const SetupReads& reads, CappedFindings& findings);

// Boxes outside the client area, boxes that overlap, buttons sharing one box.
void CheckLayout(DiscRun& run, const SetupReads& reads, CappedFindings& findings);

}  // namespace author
