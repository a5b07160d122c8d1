// Windows-1254 texts at the edge of Qt, and the design's fonts and colours as Qt values.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "platform/platform.h"
#include "resources/form_design.h"

namespace qtbackend {

QString ToQString(const platform::Text& text);
// Characters without a Windows-1254 form become '?'.
platform::Text FromQString(const QString& text);
QFont ToQFont(const design::Font& font);
QColor ToQColor(const design::Color& color);

}  // namespace qtbackend
