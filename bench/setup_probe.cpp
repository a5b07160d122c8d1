// setup_probe: the launcher's own start on the Qt backend, timed from inside. Copied beside an
// Autorun.inf, like the launcher itself, it runs the steps of RunLauncher and prints, one
// "name value" line each:
//
//   setup_begin_ns / setup_end_ns   steady-clock times around CreateMainForm (the window's
//                                   design, the loaded steps and FormCreate)
//   frame_ns                        the first complete frame: once the cover has painted and
//                                   that paint has been flushed to the screen
//   centre yes|no DIFF              with --expect-centre PNG: the cover's area grabbed from the
//                                   screen against that picture, DIFF the mean difference per
//                                   colour channel (0..255). The frame is then the first whose
//                                   cover shows the picture; when none does within 2 s of the
//                                   first paint, the first paint's frame counts, with "no".
//
// and then ends at once, without tearing the window down. A message box ends the probe with
// "box TEXT" (status 3), an allocation that fails with "out-of-memory" (status 4), an end of
// the launcher before its first frame with status 5.
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string_view>

#include "app/lifecycle.h"
#include "app/qt/qt_platform.h"
#include "bench/clock.h"
#include "bench/probe_status.h"
#include "launcher/main_form.h"

namespace {

// Above this mean difference per channel the grabbed cover is not the expected centre: JPEG
// decoders may round differently, a wrong crop differs by tens.
constexpr double kCentreTolerance = 8.0;
constexpr std::chrono::milliseconds kLaterPaintWait{2000};

long long Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             bench::Clock::now().time_since_epoch())
      .count();
}

void OutOfMemory() {
  constexpr std::string_view kLine = "out-of-memory\n";
  (void)!write(STDOUT_FILENO, kLine.data(), kLine.size());
  _exit(bench::kProbeOutOfMemory);
}

[[noreturn]] void Finish(int status) {
  std::fflush(stdout);
  _exit(status);
}

double MeanDifference(const QImage& shown, const QImage& expected) {
  const QImage a = shown.convertToFormat(QImage::Format_RGB32);
  const QImage b = expected.convertToFormat(QImage::Format_RGB32);
  if (a.size() != b.size() || a.isNull()) return 255.0;
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      sum += std::abs(qRed(p[x]) - qRed(q[x])) + std::abs(qGreen(p[x]) - qGreen(q[x])) +
             std::abs(qBlue(p[x]) - qBlue(q[x]));
    }
  }
  return sum / (3.0 * a.width() * a.height());
}

// Watches every event of the application: a message box, and the cover's paints.
class FrameWatch : public QObject {
 public:
  explicit FrameWatch(std::optional<QString> expectedCentre)
      : expectedCentre_(std::move(expectedCentre)) {}

  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* box = qobject_cast<QMessageBox*>(object)) {
        std::printf("box %s\n", box->text().toUtf8().constData());
        Finish(bench::kProbeBoxShown);
      }
    } else if (event->type() == QEvent::Paint && !checkDue_ &&
               object->objectName() == QLatin1String("imgCover")) {
      checkDue_ = true;
      cover_ = static_cast<QWidget*>(object);
      // Runs once the paint in progress, the whole window's, has been flushed to the screen.
      QTimer::singleShot(0, this, [this] { CheckFrame(); });
    }
    return false;
  }

 private:
  void CheckFrame() {
    checkDue_ = false;
    const long long at = Now();
    if (!expectedCentre_) Report(at, std::nullopt);
    const double difference = CentreDifference();
    if (difference <= kCentreTolerance) Report(at, difference);
    // A picture decoded after the first paint, off the GUI thread say, shows with a later one.
    if (!firstFrame_) {
      firstFrame_ = at;
      firstDifference_ = difference;
      QTimer::singleShot(kLaterPaintWait, this, [this] { Report(*firstFrame_, firstDifference_); });
    }
  }

  double CentreDifference() const {
    QWidget& window = *cover_->window();
    const QPoint at = cover_->mapTo(&window, QPoint());
    const QImage shown =
        window.screen()
            ->grabWindow(window.winId(), at.x(), at.y(), cover_->width(), cover_->height())
            .toImage();
    return MeanDifference(shown, QImage(*expectedCentre_));
  }

  [[noreturn]] void Report(long long frame, std::optional<double> difference) {
    std::printf("frame_ns %lld\n", frame);
    if (difference) {
      std::printf("centre %s %.2f\n", *difference <= kCentreTolerance ? "yes" : "no", *difference);
    }
    Finish(0);
  }

  std::optional<QString> expectedCentre_;
  QWidget* cover_ = nullptr;
  bool checkDue_ = false;
  std::optional<long long> firstFrame_;
  double firstDifference_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
  std::set_new_handler(OutOfMemory);
  std::optional<QString> expectedCentre;
  if (argc == 3 && std::string_view(argv[1]) == "--expect-centre") {
    expectedCentre = QString::fromLocal8Bit(argv[2]);
  } else if (argc != 1) {
    std::fputs("usage: setup_probe [--expect-centre PNG]\n", stderr);
    return bench::kProbeUsage;
  }

  qtbackend::QtPlatform qt;
  platform::Platform services = qt.Services();
  FrameWatch watch(expectedCentre);
  QApplication::instance()->installEventFilter(&watch);

  std::printf("setup_begin_ns %lld\n", Now());
  const auto frmMain = CreateMainForm(services);
  std::printf("setup_end_ns %lld\n", Now());
  std::fflush(stdout);
  services.app.Run(frmMain->Window());
  Finish(bench::kProbeEndedEarly);
}
