// The reference for the start-up benchmark: a Qt Widgets window of the launcher's size
// that draws one line of text, so the figures compare the launcher against what Qt costs anyway,
// fonts included.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class TextWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Disk yükleyici"));
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  TextWindow window;
  window.setFixedSize(490, 522);
  window.show();
  return app.exec();
}
