/*
 * Brings each box within kQtBoxLimits through platform::ClampBox before Qt sees it, so both
 * setters hand the widget only numbers that were clamped first.
 */
#include "app/qt/qt_geometry.h"

namespace qtbackend {

void SetGeometry(QWidget& widget, const platform::Box& box) {
  const platform::Box safe = platform::ClampBox(box, kQtBoxLimits);
  widget.setGeometry(safe.left, safe.top, safe.width, safe.height);
}

void SetFixedSize(QWidget& widget, int width, int height) {
  const platform::Box safe = platform::ClampBox({0, 0, width, height}, kQtBoxLimits);
  widget.setFixedSize(safe.width, safe.height);
}

}  // namespace qtbackend
