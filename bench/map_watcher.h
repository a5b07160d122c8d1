// Watches the root window of the X display for top-level windows being created, mapped and
// destroyed, so a run can tell when the program under test first shows a window.
#pragma once

#include <xcb/xcb.h>

#include <optional>
#include <unordered_set>

#include "bench/clock.h"

namespace bench {

class MapWatcher {
 public:
  // Connects to $DISPLAY; throws std::runtime_error when that fails.
  MapWatcher();
  ~MapWatcher();
  MapWatcher(const MapWatcher&) = delete;
  MapWatcher& operator=(const MapWatcher&) = delete;

  // Starts a new run: from now on only windows created after this call count.
  void BeginRun();
  // Handles the events that arrive until the deadline or until one is handled, whichever is first.
  void Pump(Clock::time_point deadline);
  // When the first window of this run (a child of the root, not override-redirect) was mapped.
  std::optional<Clock::time_point> FirstMap() const { return first_map_; }
  // True once every top-level window created in this run has been destroyed again.
  bool AllDestroyed() const { return live_.empty(); }

 private:
  void Handle(const xcb_generic_event_t& event);

  xcb_connection_t* connection_;
  xcb_window_t root_ = 0;
  std::unordered_set<xcb_window_t> live_;
  std::optional<Clock::time_point> first_map_;
};

}  // namespace bench
