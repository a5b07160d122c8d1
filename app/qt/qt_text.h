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
// The design's Tahoma is drawn in the launcher's own font, built into the program: the same on
// every machine, and in disc-author's preview.
inline constexpr const char* kLauncherFontFamily = "Launcher Sans";
QFont ToQFont(const design::Font& font);
// Makes the launcher's font known to Qt; before the first caption is drawn.
void AddLauncherFonts();
QColor ToQColor(const design::Color& color);

}  // namespace qtbackend
