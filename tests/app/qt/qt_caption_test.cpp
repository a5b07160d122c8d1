#include "app/qt/qt_caption.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <optional>
#include <vector>

#include "app/qt/qt_text.h"
#include "app/qt/qt_widgets.h"
#include "tests/app/qt/qt_test_support.h"

namespace qtbackend::testing {
namespace {

// Every Turkish letter, the capitals with their marks first.
const QString kTurkish = QString::fromUtf8("İZMİR ÖÜĞ ÇŞ çğışöü");

class CaptionTest : public QtBackendTest {
 protected:
  // The window's fonts are added at its first paint.
  void SetUp() override { designed_.Form().grab(); }

  // A label of the design's font showing text in width by height, drawn in black on nothing.
  QImage Label(const QFont& font, const QString& text, int width, int height) {
    LabelWidget label(nullptr);
    label.setFont(font);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
    label.resize(width, height);
    label.SetText(text);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
  }

  DesignedWindow designed_{qt_.Application()};
};

// The ink of rows [top, bottom) of an image drawn in black: its summed coverage.
long Ink(const QImage& image, int top = 0, int bottom = -1) {
  if (bottom < 0) bottom = image.height();
  long ink = 0;
  for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y) {
    for (int x = 0; x < image.width(); ++x) ink += qAlpha(image.pixel(x, y));
  }
  return ink;
}

// The text drawn whole, on a canvas with room all round; its baseline at row 40.
QImage Unclipped(const QFont& font, const QString& text) {
  QImage image(600, 80, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QPointF(20, 40), text);
  return image;
}

std::pair<int, int> InkColumns(const QImage& image) {
  int first = image.width();
  int last = -1;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (qAlpha(image.pixel(x, y)) > 64) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
  }
  return {first, last};
}

// Wine's Tahoma clone, where installed: its typographic ascent lies below the marks of capitals.
std::optional<QFont> TahomaClone(int pixelHeight) {
  static const int added =
      QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf"));
  if (added < 0) return std::nullopt;
  QFont font(QFontDatabase::applicationFontFamilies(added).value(0));
  font.setPixelSize(pixelHeight);
  font.setBold(true);
  return font;
}

TEST_F(CaptionTest, EveryTurkishLetterIsDrawnWholeInABoxAsTallAsTheLine) {
  std::vector<std::pair<const char*, QFont>> fonts = {{"title", ToQFont(design::kTitleFont)},
                                                      {"controls", ToQFont(design::kControlFont)}};
  for (const int size : {16, 11}) {
    if (auto clone = TahomaClone(size)) fonts.emplace_back("Tahoma clone", *clone);
  }
  // The launcher's own lines fit the title's and the buttons' designed boxes.
  EXPECT_LE(WindowsLine(ToQFont(design::kTitleFont)).Height(),
            design::ElementNamed("lblTitle").box.height);
  for (const auto& [what, font] : fonts) {
    SCOPED_TRACE(::testing::Message() << what << " " << font.pixelSize());
    const int lineHeight = WindowsLine(font).Height();
    const QImage label = Label(font, kTurkish, 400, lineHeight);
    const QImage whole = Unclipped(font, kTurkish);
    // The marks: what lies above the capitals' height.
    const int capTop = 40 - QFontMetrics(font).capHeight();
    const long marks = Ink(whole, 0, capTop);
    ASSERT_GT(marks, 0);
    EXPECT_NEAR(Ink(label), Ink(whole), marks / 5);
  }
}

TEST_F(CaptionTest, TheLauncherFontIsTheOnlyOneFoundAndStandsForEveryOther) {
  EXPECT_TRUE(QFontDatabase::families().contains(kLauncherFontFamily));
  // It is cut from this font of the build machine's.
  EXPECT_FALSE(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans Condensed")));
  // Tool tips and message boxes ask for the desktop's font, whatever its name.
  for (const char* family : {"Sans Serif", "DejaVu Sans", "Cantarell"}) {
    EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(family))).family(), kLauncherFontFamily)
        << family;
  }
}

TEST_F(CaptionTest, BoldIsHeavierThanRegularAtEveryDesignedSize) {
  for (const design::Font& bold : {design::kTitleFont, design::kControlFont}) {
    SCOPED_TRACE(bold.pixelHeight);
    design::Font regular = bold;
    regular.bold = false;
    EXPECT_GT(Ink(Unclipped(ToQFont(bold), kTurkish)),
              Ink(Unclipped(ToQFont(regular), kTurkish)) * 5 / 4);
  }
}

TEST_F(CaptionTest, ACaptionTooWideKeepsItsStartAndOneThatFitsIsCentred) {
  const QString longTitle = QString::fromUtf8("&1. Bölüm: Kayıp Şehrin Sırrı ve Uzun Bir Ad");
  const QImage whole = Label(ToQFont(design::kTitleFont), longTitle, 1000, 20);
  const auto [wholeFirst, wholeLast] = InkColumns(whole);
  ASSERT_LT(wholeLast - wholeFirst, 900);

  const QImage cut = Label(ToQFont(design::kTitleFont), longTitle, 150, 20);
  const auto [cutFirst, cutLast] = InkColumns(cut);
  EXPECT_LT(cutFirst, 8);  // what the ellipsis left over, halved
  EXPECT_LT(cutLast, 150);
  // The start, "1. Bö" with its underlined mark, as drawn in full.
  EXPECT_EQ(cut.copy(cutFirst, 0, 40, 20), whole.copy(wholeFirst, 0, 40, 20));

  const QImage fits = Label(ToQFont(design::kTitleFont), QString::fromUtf8("Üç Bölüm"), 150, 20);
  const auto [fitsFirst, fitsLast] = InkColumns(fits);
  EXPECT_NEAR(fitsFirst, 150 - 1 - fitsLast, 2);
}

}  // namespace
}  // namespace qtbackend::testing
