#include "bench/map_watcher.h"

#include <fcntl.h>
#include <poll.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace bench {

namespace {

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
using Event = std::unique_ptr<xcb_generic_event_t, FreeDeleter>;

}  // namespace

MapWatcher::MapWatcher() {
  int screen_number = 0;
  connection_ = xcb_connect(nullptr, &screen_number);
  if (xcb_connection_has_error(connection_)) {
    xcb_disconnect(connection_);
    throw std::runtime_error("cannot connect to the X display (is DISPLAY set?)");
  }
  // The programs under test must not inherit our connection.
  fcntl(xcb_get_file_descriptor(connection_), F_SETFD, FD_CLOEXEC);

  auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (int i = 0; i < screen_number && screens.rem > 0; ++i) xcb_screen_next(&screens);
  root_ = screens.data->root;

  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection_);
}

MapWatcher::~MapWatcher() { xcb_disconnect(connection_); }

void MapWatcher::BeginRun() {
  while (Event event{xcb_poll_for_event(connection_)}) Handle(*event);
  live_.clear();
  first_map_.reset();
}

void MapWatcher::Pump(Clock::time_point deadline) {
  bool handled = false;
  for (;;) {
    while (Event event{xcb_poll_for_event(connection_)}) {
      Handle(*event);
      handled = true;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (handled || left.count() <= 0) return;
    if (xcb_connection_has_error(connection_)) throw std::runtime_error("lost the X display");
    pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left.count()));
  }
}

void MapWatcher::Handle(const xcb_generic_event_t& event) {
  switch (event.response_type & 0x7f) {
    case XCB_CREATE_NOTIFY: {
      const auto& e = reinterpret_cast<const xcb_create_notify_event_t&>(event);
      if (e.parent == root_) live_.insert(e.window);
      break;
    }
    case XCB_MAP_NOTIFY: {
      const auto& e = reinterpret_cast<const xcb_map_notify_event_t&>(event);
      if (e.event == root_ && !e.override_redirect && !first_map_ && live_.contains(e.window)) {
        first_map_ = Clock::now();
      }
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
      if (e.event == root_) live_.erase(e.window);
      break;
    }
    default:
      break;
  }
}

}  // namespace bench
