#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QTest>

#include "qt_test_support.h"
#include "qt_widgets.h"

namespace qtbackend::testing {
namespace {

using ControlsTest = QtBackendTest;

// red_blue.jpg: 64 by 32 pixels, red where x < 32, blue from x = 32 on.
constexpr const char* kRedBlue = TEST_DATA_DIR "/red_blue.jpg";

char Classify(const QColor& c) {
  if (c.red() > 200 && c.green() < 60 && c.blue() < 60) return 'R';
  if (c.blue() > 200 && c.red() < 60 && c.green() < 60) return 'B';
  return '-';  // the surface around the picture
}

TEST_F(ControlsTest, PictureIsDrawnAtItsOwnSizeCentredAndCropped) {
  const struct Case {
    const char* what;
    QSize area;
    std::vector<std::tuple<int, int, char>> points;  // x, y, what shows there
  } cases[] = {
      {"exact fit", {64, 32}, {{8, 16, 'R'}, {56, 16, 'B'}}},
      {"wider picture is cropped on both sides", {32, 32}, {{4, 16, 'R'}, {27, 16, 'B'}}},
      {"smaller picture has the surface around it",
       {96, 48},
       {{8, 24, '-'}, {24, 24, 'R'}, {72, 24, 'B'}, {88, 24, '-'}, {40, 4, '-'}, {40, 44, '-'}}},
      // Half of the one-pixel excess is truncated to nothing: the picture starts at 0.
      {"odd excess", {63, 31}, {{31, 10, 'R'}, {32, 10, 'B'}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DesignedWindow designed(qt_.Application());
    auto& image = *designed.images.at("imgCover");
    image.SetBounds({2, 2, c.area.width(), c.area.height()});
    image.LoadPicture(kRedBlue);
    const QImage shown = designed.Find("imgCover").grab().toImage();
    ASSERT_EQ(shown.size(), c.area);
    for (const auto& [x, y, expected] : c.points) {
      EXPECT_EQ(Classify(shown.pixelColor(x, y)), expected) << "at " << x << "," << y;
    }
  }
}

TEST_F(ControlsTest, PictureThatIsNotJpegDataIsAnError) {
  const std::string notJpeg =
      "Ge\xE7"
      "ersiz JPEG resmi: ";  // Windows-1254
  const std::string cannotOpen = "Dosya a\xE7\xFDlam\xFDyor: ";
  const struct Case {
    std::string file;
    std::string message;
  } cases[] = {
      {TEST_DATA_DIR "/not_jpeg.png", notJpeg},
      {TEST_DATA_DIR "/not_a_picture.txt", notJpeg},
      {TEST_DATA_DIR "/absent.jpg", cannotOpen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    DesignedWindow designed(qt_.Application());
    try {
      designed.images.at("imgBanner1")->LoadPicture(c.file);
      ADD_FAILURE() << "no error";
    } catch (const platform::Error& error) {
      EXPECT_EQ(error.what(), c.message + c.file);
    }
    EXPECT_TRUE(designed.Find<ImageWidget>("imgBanner1").PictureSize().isEmpty());
  }
}

TEST_F(ControlsTest, PictureFileIsFoundWhateverTheLetterCaseAndSeparator) {
  DesignedWindow designed(qt_.Application());
  designed.images.at("imgCover")->LoadPicture(TEST_DATA_DIR "\\RED_BLUE.JPG");
  EXPECT_EQ(designed.Find<ImageWidget>("imgCover").PictureSize(), QSize(64, 32));
}

TEST_F(ControlsTest, ImageClickIsAPressAndReleaseInsideIt) {
  const struct Case {
    const char* what;
    QPoint press;
    QPoint release;
    Qt::MouseButton button;
    int clicks;
  } cases[] = {
      {"inside", {10, 10}, {20, 20}, Qt::LeftButton, 1},
      {"released outside", {10, 10}, {-5, 10}, Qt::LeftButton, 0},
      {"right button", {10, 10}, {10, 10}, Qt::RightButton, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DesignedWindow designed(qt_.Application());
    int clicks = 0;
    designed.images.at("imgBanner1")->SetOnClick([&clicks] { ++clicks; });
    QWidget& image = designed.Find("imgBanner1");
    QTest::mousePress(&image, c.button, Qt::NoModifier, c.press);
    QTest::mouseRelease(&image, c.button, Qt::NoModifier, c.release);
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(ControlsTest, HintShowsOnlyWhileTheHintSwitchIsOn) {
  DesignedWindow designed(qt_.Application());
  auto& image = *designed.images.at("imgBanner1");
  auto& button = *designed.buttons.at("btnFilterPack");
  QWidget& imageWidget = designed.Find("imgBanner1");
  QWidget& buttonWidget = designed.Find("btnFilterPack");

  image.SetHint("http://example.com/\xFE");
  button.SetHint("Filter.exe");
  EXPECT_TRUE(imageWidget.toolTip().isEmpty());
  EXPECT_TRUE(buttonWidget.toolTip().isEmpty());

  image.SetShowHint(true);
  button.SetShowHint(true);
  EXPECT_EQ(imageWidget.toolTip(), QString::fromUtf8("http://example.com/ş"));
  EXPECT_EQ(buttonWidget.toolTip(), "Filter.exe");

  image.SetShowHint(false);
  EXPECT_TRUE(imageWidget.toolTip().isEmpty());
}

TEST_F(ControlsTest, ButtonClickHandsTheButtonToItsHandler) {
  DesignedWindow designed(qt_.Application());
  auto first = designed.window->CreateRuntimeButton();
  auto second = designed.window->CreateRuntimeButton();
  std::vector<int> tags;
  for (auto* button : {first.get(), second.get()}) {
    button->SetOnClick([&tags](platform::Button& sender) { tags.push_back(sender.Tag()); });
  }
  first->SetTag(0);
  second->SetTag(1);
  auto widgets = designed.Form().findChildren<ButtonWidget*>();
  widgets.back()->click();
  widgets[widgets.size() - 2]->click();
  EXPECT_EQ(tags, (std::vector<int>{1, 0}));
}

TEST_F(ControlsTest, ButtonThatIsNoTabStopStillTakesTheFocusWhenClicked) {
  DesignedWindow designed(qt_.Application());
  auto& button = *designed.buttons.at("btnClose");
  QWidget& widget = designed.Find("btnClose");
  EXPECT_EQ(widget.focusPolicy(), Qt::ClickFocus);
  button.SetTabStop(true);
  EXPECT_EQ(widget.focusPolicy(), Qt::StrongFocus);
  button.SetTabStop(false);
  EXPECT_EQ(widget.focusPolicy(), Qt::ClickFocus);
}

TEST_F(ControlsTest, CaptionsAreConvertedFromTheTurkishCodePage) {
  DesignedWindow designed(qt_.Application());
  designed.labels.at("lblTitle")->SetCaption("\xDD\xE7in");
  designed.panels.at("pnlCover")->SetCaption("Resim Yok");
  designed.buttons.at("btnClose")->SetCaption("&Filmi G\xF6ster");
  EXPECT_EQ(designed.Find<LabelWidget>("lblTitle").Text(), QString::fromUtf8("İçin"));
  EXPECT_EQ(designed.Find<PanelWidget>("pnlCover").Text(), "Resim Yok");
  EXPECT_EQ(designed.Find<ButtonWidget>("btnClose").text(), QString::fromUtf8("&Filmi Göster"));
}

}  // namespace
}  // namespace qtbackend::testing
