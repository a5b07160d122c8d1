// Painting large areas on the calling thread: QtGui hands a fill or an image of many rows to its
// thread pool, which costs a window's start more in threads than it saves; bands of fewer rows
// are filled where they are painted, pixel for pixel the same.
#pragma once

#include <QRect>
#include <algorithm>

namespace qtbackend {

// Below the row count at which QtGui splits a fill over its threads.
inline constexpr int kBandRows = 64;

// Calls paint(band) for the bands of at most kBandRows rows that make up area, top to bottom.
template <class Paint>
void ForEachBand(const QRect& area, Paint paint) {
  for (int top = area.top(); top <= area.bottom(); top += kBandRows) {
    paint(QRect(area.left(), top, area.width(), std::min(kBandRows, area.bottom() - top + 1)));
  }
}

}  // namespace qtbackend
