// One timed start of an X11 program: from just before fork to the first MapNotify of a new
// top-level window and to that window's first complete frame.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "bench/clock.h"
#include "bench/map_watcher.h"

namespace bench {

struct MapTiming {
  Clock::duration map_timeout;
  // How long the program runs on after its first frame (or map) before it is stopped.
  Clock::duration paint_time;
};

struct MapRun {
  std::optional<double> map_ms;  // nothing when no window was mapped
  // Nothing when the window was not drawn whole within the map timeout after its map.
  std::optional<double> frame_ms;
  long peak_rss_kib = 0;
  std::string failure;  // why no window was mapped
  bool timed_out = false;
};

// Starts the program, waits for its first top-level map and its first complete frame, lets it run
// on, stops it and waits until the server has destroyed its windows, so the next run does not see
// them.
MapRun TimeFirstMap(MapWatcher& watcher, const std::vector<std::string>& argv,
                    const ChildOptions& options, const MapTiming& timing);

}  // namespace bench
