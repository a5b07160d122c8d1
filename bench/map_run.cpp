/*
 * Times one program start in stages: wait for a map, wait for a whole frame, let the paint time
 * pass, stop the child, wait for its windows to go. The waits pump the watcher, because its state
 * moves only while events are handled. A start without a map returns early with a failure text,
 * while a missing frame just leaves frame_ms empty.
 */
#include "bench/map_run.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace bench {

namespace {

using namespace std::chrono_literals;

constexpr auto kDestroyTimeout = 2s;

}  // namespace

MapRun TimeFirstMap(MapWatcher& watcher, const std::vector<std::string>& argv,
                    const ChildOptions& options, const MapTiming& timing) {
  const std::string name = std::filesystem::path(argv.front()).filename().string();
  MapRun run;
  // Must come before the child starts, since it forgets the windows seen so far.
  watcher.BeginRun();
  const auto started = Clock::now();
  ChildProcess child(argv, options);

  while (!watcher.FirstMap()) {
    if (child.HasExited()) {
      run.failure =
          name + " ended (" + DescribeStatus(child.Status()) + ") before mapping a window";
      run.peak_rss_kib = child.PeakRssKib();
      return run;
    }
    if (Clock::now() - started >= timing.map_timeout) {
      child.Kill();
      run.failure =
          name + " mapped no window within " +
          std::to_string(
              std::chrono::duration_cast<std::chrono::seconds>(timing.map_timeout).count()) +
          " s";
      run.timed_out = true;
      run.peak_rss_kib = child.PeakRssKib();
      return run;
    }
    // Pump does not wake when the child exits, so slices of at most 20 ms keep the exit and
    // timeout checks above coming round.
    watcher.Pump(std::min(Clock::now() + 20ms, started + timing.map_timeout));
  }
  const auto mapped = *watcher.FirstMap();
  const auto frame_until = mapped + timing.map_timeout;
  while (!watcher.FirstFrame() && Clock::now() < frame_until && !child.HasExited()) {
    watcher.Pump(std::min(Clock::now() + 20ms, frame_until));
  }
  if (watcher.FirstFrame()) run.frame_ms = Milliseconds(*watcher.FirstFrame() - started);

  // Without a frame this counts from the map, so after a frame timeout longer than paint_time no
  // wait is left.
  const auto paint_until = watcher.FirstFrame().value_or(mapped) + timing.paint_time;
  while (Clock::now() < paint_until) watcher.Pump(paint_until);
  run.peak_rss_kib = child.StopAndPeakRssKib();

  const auto destroy_until = Clock::now() + kDestroyTimeout;
  while (!watcher.AllDestroyed() && Clock::now() < destroy_until) watcher.Pump(destroy_until);

  run.map_ms = Milliseconds(mapped - started);
  return run;
}

}  // namespace bench
