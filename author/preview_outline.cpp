#include "author/preview_outline.h"

#include <QPainter>
#include <array>
#include <utility>

#include "app/qt/qt_controls.h"
#include "launcher/launcher_settings.h"
#include "launcher/movie_buttons.h"

namespace author {

namespace {

// The designed elements an author places, by the section that places them. The shadow follows
// the title and the images fill their frames.
constexpr std::array<std::pair<const char*, const char*>, 6> kDesigned{{
    {"lblTitle", "[Title]"},
    {"pnlBanner1", "[Banner1]"},
    {"pnlBanner2", "[Banner2]"},
    {"pnlCover", "[Cover]"},
    {"btnFilterPack", "[Filter]"},
    {"btnClose", "[Close]"},
}};

constexpr int kNameHeight = 12;
constexpr int kNamePadding = 2;

void Add(std::vector<PlacedBox>& boxes, const qtbackend::FormWidget& form, const QWidget& widget,
         QString name) {
  if (!widget.isVisibleTo(&form)) return;
  boxes.push_back({std::move(name), QRect(widget.mapTo(&form, QPoint()), widget.size())});
}

}  // namespace

std::vector<PlacedBox> PlacedBoxes(const qtbackend::FormWidget& form) {
  std::vector<PlacedBox> boxes;
  for (const auto& [object, name] : kDesigned) {
    if (const auto* widget = form.Client().findChild<QWidget*>(QString::fromLatin1(object))) {
      Add(boxes, form, *widget, QString::fromLatin1(name));
    }
  }
  const auto& buttons = LauncherSettings.MovieButtons;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // A button the platform could not make is missing from the window too.
    if (const auto* button = dynamic_cast<const qtbackend::QtButton*>(buttons[i].get())) {
      Add(boxes, form, button->widget(),
          QStringLiteral("[Movie] File") +
              QString::fromStdString(TwoDigits(static_cast<int>(i) + 1)));
    }
  }
  return boxes;
}

void DrawOutline(QImage& image, const QRect& clip, const std::vector<PlacedBox>& boxes) {
  QPainter painter(&image);
  painter.setClipRect(clip);
  const QColor colour(kOutlineColor);
  painter.setPen(QPen(colour, 1));
  painter.setBrush(Qt::NoBrush);
  for (const PlacedBox& placed : boxes) {
    if (!placed.box.isEmpty()) painter.drawRect(placed.box.adjusted(0, 0, -1, -1));
  }
  // Names last, so that no edge crosses one.
  QFont font = painter.font();
  font.setPixelSize(kNameHeight - 2);
  font.setBold(true);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  for (const PlacedBox& placed : boxes) {
    const QRect tag(placed.box.topLeft(),
                    QSize(metrics.horizontalAdvance(placed.name) + 2 * kNamePadding, kNameHeight));
    painter.fillRect(tag, colour);
    painter.setPen(Qt::white);
    painter.drawText(tag, Qt::AlignCenter, placed.name);
  }
}

}  // namespace author
