// The reference for the start-up benchmark: an empty Qt Widgets window with the launcher's client
// size, so the figures compare the launcher against what Qt costs anyway.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(488, 500);
  window.show();
  return app.exec();
}
