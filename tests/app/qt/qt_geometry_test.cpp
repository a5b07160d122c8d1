#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "app/qt/qt_widgets.h"
#include "tests/app/qt/qt_test_support.h"

namespace qtbackend::testing {
namespace {

using GeometryTest = QtBackendTest;

// Positions as far out as Qt's largest size; sizes one short of it.
constexpr int kMax = QWIDGETSIZE_MAX;
constexpr int kSize = QWIDGETSIZE_MAX - 1;

// What the widget paints in a small area of its own, as a window showing that area would.
QImage PaintedArea(QWidget& widget, const QRect& area) {
  QImage target(area.size(), QImage::Format_ARGB32_Premultiplied);
  target.fill(Qt::transparent);
  widget.render(&target, QPoint(), QRegion(area));
  return target;
}

TEST_F(GeometryTest, HugeBoxesAreKeptWithinQtsLimitsAndPaintOnlyWhatShows) {
  const struct Case {
    const char* what;
    platform::Box box;
    QRect geometry;
  } cases[] = {
      {"largest ints", {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {kMax, kMax, kSize, kSize}},
      {"smallest ints", {INT_MIN, INT_MIN, INT_MIN, INT_MIN}, {-kMax, -kMax, 0, 0}},
      {"negative sizes", {-5, -5, -100, -1}, {-5, -5, 0, 0}},
      {"far edge past the largest int", {INT_MAX - 10, 0, 100, 20}, {kMax, 0, 100, 20}},
      {"widest", {0, 0, INT_MAX, 40}, {0, 0, kSize, 40}},
      {"tallest", {0, 0, 40, INT_MAX}, {0, 0, 40, kSize}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DesignedWindow designed(qt_.Application());
    designed.images.at("imgCover")->LoadPicture(SHARED_DATA_DIR "/red_blue.jpg");
    std::unique_ptr<platform::Button> runtime = designed.window->CreateRuntimeButton();
    const std::vector<std::pair<platform::Control*, QWidget*>> controls = {
        {designed.labels.at("lblTitle").get(), &designed.Find("lblTitle")},
        {designed.panels.at("pnlCover").get(), &designed.Find("pnlCover")},
        {designed.images.at("imgCover").get(), &designed.Find("imgCover")},
        {designed.buttons.at("btnClose").get(), &designed.Find("btnClose")},
        {runtime.get(), designed.Form().findChildren<ButtonWidget*>().back()},
    };
    for (const auto& [control, widget] : controls) {
      SCOPED_TRACE(widget->objectName().toStdString());
      control->SetBounds(c.box);
      EXPECT_EQ(widget->geometry(), c.geometry);
      if (widget->size().isEmpty()) continue;
      // Corners and the middle, where a picture shows: painting a piece of a huge widget must
      // not crash, overflow or cost in proportion to the whole widget (the sanitizer build
      // watches the arithmetic).
      const QSize size = widget->size();
      const QSize piece(std::min(size.width(), 64), std::min(size.height(), 32));
      const QPoint middle((size.width() - piece.width()) / 2, (size.height() - piece.height()) / 2);
      for (const QPoint at : {QPoint(0, 0), QPoint(size.width() - piece.width(), 0),
                              QPoint(0, size.height() - piece.height()), middle}) {
        PaintedArea(*widget, QRect(at, piece));
      }
    }
  }
}

TEST_F(GeometryTest, PictureInAHugeImageShowsAtItsCentre) {
  DesignedWindow designed(qt_.Application());
  auto& image = *designed.images.at("imgCover");
  image.SetBounds({0, 0, INT_MAX, INT_MAX});
  image.LoadPicture(SHARED_DATA_DIR "/red_blue.jpg");  // red left of x = 32, blue from it
  auto& widget = designed.Find<ImageWidget>("imgCover");
  const QPoint origin((kSize - 64) / 2, (kSize - 32) / 2);
  const QImage shown = PaintedArea(widget, QRect(origin, QSize(64, 32)));
  EXPECT_GT(shown.pixelColor(8, 16).red(), 200);
  EXPECT_GT(shown.pixelColor(56, 16).blue(), 200);
  EXPECT_EQ(widget.DecodedPart(), QRect(0, 0, 64, 32));
}

TEST_F(GeometryTest, WindowClientSizeIsKeptWithinQtsLimits) {
  const struct Case {
    int width;
    int height;
    QSize size;
  } cases[] = {
      {INT_MAX, INT_MIN, {kSize, 0}},
      {-1, 5, {0, 5}},
      {488, 500, {488, 500}},
  };
  for (const auto& c : cases) {
    DesignedWindow designed(qt_.Application());
    designed.window->SetClientSize(c.width, c.height);
    EXPECT_EQ(designed.Client().size(), c.size) << c.width << "x" << c.height;
    EXPECT_EQ(designed.Form().minimumSize(), designed.Form().maximumSize());
  }
}

// The largest difference in any channel of any pixel of two images of one size.
int LargestDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      for (const int d :
           {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)}) {
        largest = std::max(largest, std::abs(d));
      }
    }
  }
  return largest;
}

// A surface painted a part at a time, as windows repaint, matches the surface painted whole: the
// skin's grain stays on the same rows. Gradients may round a unit differently.
TEST_F(GeometryTest, SurfacePaintedInPartsMatchesItPaintedWhole) {
  DesignedWindow designed(qt_.Application());
  for (QWidget* surface :
       {&designed.Form(), &designed.Find("pnlCover"), &designed.Find("btnClose")}) {
    QWidget& widget = *surface;
    SCOPED_TRACE(widget.objectName().toStdString());
    const QImage whole = PaintedArea(widget, widget.rect());
    for (const QRect part :
         {QRect(0, 7, widget.width(), 9), QRect(5, widget.height() - 11, 20, 11)}) {
      EXPECT_LE(LargestDifference(PaintedArea(widget, part), whole.copy(part)), 1);
    }
  }
}

}  // namespace
}  // namespace qtbackend::testing
