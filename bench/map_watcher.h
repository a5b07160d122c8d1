// Watches the root window of the X display for top-level windows being created, mapped, drawn and
// destroyed, so a run can tell when the program under test first shows a window and when that
// window's first complete frame is on the screen.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "bench/clock.h"

namespace bench {

class MapWatcher {
 public:
  // Connects to $DISPLAY and checks for the DAMAGE extension; throws std::runtime_error when
  // either fails. With overrideRedirect, windows that bypass a window manager count as top-level
  // windows too (Wine shows its windows so when it draws their frames itself).
  explicit MapWatcher(bool overrideRedirect = false);
  ~MapWatcher();
  MapWatcher(const MapWatcher&) = delete;
  MapWatcher& operator=(const MapWatcher&) = delete;

  // Starts a new run: from now on only windows created after this call count.
  void BeginRun();
  // Handles the events that arrive until the deadline or until one is handled, whichever is first.
  void Pump(Clock::time_point deadline);
  // When the first window of this run (a child of the root, larger than a pixel: Wine maps
  // 1x1 windows of its own first) was mapped.
  std::optional<Clock::time_point> FirstMap() const { return first_map_; }
  // When every pixel of that window had been drawn since its map: its first complete frame.
  std::optional<Clock::time_point> FirstFrame() const { return first_frame_; }
  // True once every top-level window created in this run has been destroyed again.
  bool AllDestroyed() const { return live_.empty(); }

 private:
  // The pixels of the mapped window drawn since its map.
  struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<bool> drawn;
    std::int64_t left = 0;  // pixels not drawn yet

    void Resize(int newWidth, int newHeight);
    void Add(int x, int y, int w, int h);
  };

  void Handle(const xcb_generic_event_t& event);
  void Watch(xcb_window_t window);

  xcb_connection_t* connection_;
  bool override_redirect_;
  std::uint8_t damage_event_ = 0;
  xcb_window_t root_ = 0;
  std::unordered_set<xcb_window_t> live_;
  std::unordered_map<xcb_window_t, std::pair<int, int>> sizes_;
  std::unordered_map<xcb_window_t, std::uint32_t> damages_;
  std::optional<xcb_window_t> mapped_;
  Coverage coverage_;
  std::optional<Clock::time_point> first_map_;
  std::optional<Clock::time_point> first_frame_;
};

}  // namespace bench
