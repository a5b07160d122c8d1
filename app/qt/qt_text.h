// Windows-1254 texts at the edge of Qt, and the design's fonts and colours as Qt values.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "form_design.h"
#include "platform.h"

namespace qtbackend {

QString ToQString(const platform::Text& text);
QFont ToQFont(const design::Font& font);
QColor ToQColor(const design::Color& color);

}  // namespace qtbackend
