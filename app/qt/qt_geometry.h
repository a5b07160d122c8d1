// Boxes handed to Qt. QRect keeps its far edge (left + width - 1) in an int and widget sizes stop
// at QWIDGETSIZE_MAX, so configured numbers are brought into those limits first.
#pragma once

#include <QWidget>

#include "platform/box_limits.h"

namespace qtbackend {

// Positions are held as near as sizes, so that a widget's far edge, even summed over a few
// nested widgets, stays well inside an int. Sizes stop one short of QWIDGETSIZE_MAX, which Qt
// reads as no minimum at all when a window's size is fixed.
inline constexpr platform::BoxLimits kQtBoxLimits{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX - 1};

void SetGeometry(QWidget& widget, const platform::Box& box);
void SetFixedSize(QWidget& widget, int width, int height);

}  // namespace qtbackend
