/*
 * Keeps the state of one run, built from X events: live_ holds the open top-level windows, sizes_
 * their last known sizes, damages_ their damage objects. BeginRun clears it, Pump passes arriving
 * events to Handle, and Handle sets the first map, then the first frame once Coverage has no pixel
 * left. A window gets its damage object as soon as its creation is seen, not at its map, to catch
 * early drawing. Both times are taken when the event is handled, so a caller that pumps late
 * measures late.
 */
#include "bench/map_watcher.h"

#include <fcntl.h>
#include <poll.h>
#include <xcb/damage.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace bench {

namespace {

// xcb allocates events and replies with malloc, so they must go back through free, not delete.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
using Event = std::unique_ptr<xcb_generic_event_t, FreeDeleter>;

}  // namespace

// Carries over the drawn pixels that both sizes share and recounts left from the new total. Going
// from a fully drawn 4x2 to 3x3 keeps 6 pixels, so left becomes 9 - 6 = 3. The first call after
// BeginRun starts from 0x0 and leaves everything undrawn.
void MapWatcher::Coverage::Resize(int newWidth, int newHeight) {
  if (newWidth == width && newHeight == height) return;
  std::vector<bool> kept(static_cast<std::size_t>(newWidth) * newHeight, false);
  left = static_cast<std::int64_t>(newWidth) * newHeight;
  for (int y = 0; y < std::min(height, newHeight); ++y) {
    for (int x = 0; x < std::min(width, newWidth); ++x) {
      if (drawn[static_cast<std::size_t>(y) * width + x]) {
        kept[static_cast<std::size_t>(y) * newWidth + x] = true;
        --left;
      }
    }
  }
  drawn = std::move(kept);
  width = newWidth;
  height = newHeight;
}

// Clips the rectangle to the window and counts a pixel only the first time, so overlapping
// rectangles cannot bring left to 0 early. In a 10x10 window, x = -2 with w = 5 marks columns 0 to
// 2.
void MapWatcher::Coverage::Add(int x, int y, int w, int h) {
  const int right = std::min(width, x + w);
  const int bottom = std::min(height, y + h);
  for (int row = std::max(0, y); row < bottom; ++row) {
    for (int column = std::max(0, x); column < right; ++column) {
      auto pixel = drawn[static_cast<std::size_t>(row) * width + column];
      if (!pixel) {
        pixel = true;
        --left;
      }
    }
  }
}

MapWatcher::MapWatcher(bool overrideRedirect) : override_redirect_(overrideRedirect) {
  int screen_number = 0;
  connection_ = xcb_connect(nullptr, &screen_number);
  if (xcb_connection_has_error(connection_)) {
    // The destructor does not run when a constructor throws, so the connection is closed here.
    xcb_disconnect(connection_);
    throw std::runtime_error("cannot connect to the X display (is DISPLAY set?)");
  }
  // The programs under test must not inherit our connection.
  fcntl(xcb_get_file_descriptor(connection_), F_SETFD, FD_CLOEXEC);

  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
  if (!damage || !damage->present) {
    xcb_disconnect(connection_);
    throw std::runtime_error("the X display has no DAMAGE extension");
  }
  damage_event_ = damage->first_event;
  // DAMAGE expects a client to agree on a version before it creates damage objects. The reply is
  // only waited for and freed.
  std::unique_ptr<xcb_damage_query_version_reply_t, FreeDeleter> version(
      xcb_damage_query_version_reply(
          connection_,
          xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
          nullptr));

  auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (int i = 0; i < screen_number && screens.rem > 0; ++i) xcb_screen_next(&screens);
  root_ = screens.data->root;

  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection_);
}

MapWatcher::~MapWatcher() { xcb_disconnect(connection_); }

// Pending events are handled first, so that windows already destroyed drop out of damages_ before
// the loop frees the rest. A window surviving from an earlier run leaves live_ here, so a later
// map of it is ignored.
void MapWatcher::BeginRun() {
  while (Event event{xcb_poll_for_event(connection_)}) Handle(*event);
  for (const auto& [window, damage] : damages_) xcb_damage_destroy(connection_, damage);
  xcb_flush(connection_);
  damages_.clear();
  live_.clear();
  sizes_.clear();
  mapped_.reset();
  coverage_ = {};
  first_map_.reset();
  first_frame_.reset();
}

void MapWatcher::Pump(Clock::time_point deadline) {
  bool handled = false;
  for (;;) {
    // xcb may already have read events into its own queue, where poll() on the socket cannot see
    // them, so the queue is emptied before waiting.
    while (Event event{xcb_poll_for_event(connection_)}) {
      Handle(*event);
      handled = true;
    }
    // Rounded up: with 0.3 ms to go, rounding down would give 0, and Pump would return before the
    // deadline and leave its callers' loops spinning.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (handled || left.count() <= 0) return;
    if (xcb_connection_has_error(connection_)) throw std::runtime_error("lost the X display");
    pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left.count()));
  }
}

void MapWatcher::Watch(xcb_window_t window) {
  // Every rectangle drawn, so the watcher can tell when the whole window has been.
  const std::uint32_t damage = xcb_generate_id(connection_);
  xcb_damage_create(connection_, damage, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
  xcb_flush(connection_);
  damages_.emplace(window, damage);
}

void MapWatcher::Handle(const xcb_generic_event_t& event) {
  // The top bit only marks events sent by another client. The DAMAGE event number is assigned by
  // the server at run time, so it is tested here and not as a case label.
  const std::uint8_t type = event.response_type & 0x7f;
  if (type == damage_event_ + XCB_DAMAGE_NOTIFY) {
    const auto& e = reinterpret_cast<const xcb_damage_notify_event_t&>(event);
    // Drawing before the map does not count, and after the first frame the coverage stays as it
    // is.
    if (!mapped_ || e.drawable != *mapped_ || first_frame_) return;
    coverage_.Resize(e.geometry.width, e.geometry.height);
    coverage_.Add(e.area.x, e.area.y, e.area.width, e.area.height);
    if (coverage_.left == 0) first_frame_ = Clock::now();
    return;
  }
  switch (type) {
    case XCB_CREATE_NOTIFY: {
      const auto& e = reinterpret_cast<const xcb_create_notify_event_t&>(event);
      if (e.parent == root_ && (override_redirect_ || !e.override_redirect)) {
        live_.insert(e.window);
        sizes_[e.window] = {e.width, e.height};
        Watch(e.window);
      }
      break;
    }
    case XCB_MAP_NOTIFY: {
      const auto& e = reinterpret_cast<const xcb_map_notify_event_t&>(event);
      // A MapNotify carries no size, so the last one from a create or configure event is used.
      // Both sides must exceed 1: a 200x1 window does not count.
      const auto size = sizes_.find(e.window);
      if (e.event == root_ && (override_redirect_ || !e.override_redirect) && !first_map_ &&
          live_.contains(e.window) && size != sizes_.end() && size->second.first > 1 &&
          size->second.second > 1) {
        first_map_ = Clock::now();
        mapped_ = e.window;
      }
      break;
    }
    case XCB_CONFIGURE_NOTIFY: {
      const auto& e = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
      if (e.event == root_ && live_.contains(e.window)) sizes_[e.window] = {e.width, e.height};
      break;
    }
    case XCB_REPARENT_NOTIFY: {
      // A window manager's frame takes the window off the root; the frame is watched instead.
      const auto& e = reinterpret_cast<const xcb_reparent_notify_event_t&>(event);
      if (e.event == root_ && e.parent != root_) live_.erase(e.window);
      break;
    }
    case XCB_DESTROY_NOTIFY: {
      const auto& e = reinterpret_cast<const xcb_destroy_notify_event_t&>(event);
      if (e.event == root_) {
        live_.erase(e.window);
        sizes_.erase(e.window);
        // The server freed the window's damage object with it.
        damages_.erase(e.window);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace bench
