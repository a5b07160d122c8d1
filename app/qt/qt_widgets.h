// The widgets behind the window's elements: labels, skinned panels, images and skinned buttons.
#pragma once

#include <QImage>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

#include "app/skins/skin_library.h"

namespace qtbackend {

// Transparent text, centred at the top of its box; "&" marks an accelerator, "&&" shows "&".
class LabelWidget : public QWidget {
 public:
  explicit LabelWidget(QWidget* parent);
  void SetText(const QString& text);
  const QString& Text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

// A surface drawn from a skin section with its caption in the middle.
class PanelWidget : public QWidget {
 public:
  PanelWidget(const skin::SkinLibrary& skins, std::string_view section, int bevelWidth,
              QWidget* parent);
  void SetText(const QString& text);
  const QString& Text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const skin::SkinLibrary& skins_;
  std::string section_;
  int bevelWidth_;
  QString text_;
};

// A picture at its own size, centred and cropped; transparent around it. A click is a left
// button press and release both inside the widget.
class ImageWidget : public QWidget {
 public:
  explicit ImageWidget(QWidget* parent);
  // The JPEG file at a file system path, whose frame header gave size. The part that shows is
  // decoded from the file when it is drawn, and kept while it covers what is drawn.
  void SetPicture(std::string path, QSize size);
  QSize PictureSize() const { return size_; }
  // The picture's part that is decoded and kept, in picture coordinates.
  QRect DecodedPart() const { return decodedPart_; }
  void SetOnClick(std::function<void()> handler) { onClick_ = std::move(handler); }
  void SetOnPictureFailed(std::function<void()> handler) { onFailed_ = std::move(handler); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::string path_;
  QSize size_;
  QImage decoded_;
  QRect decodedPart_;
  std::function<void()> onClick_;
  std::function<void()> onFailed_;
  bool pressed_ = false;
};

// A push button drawn from a skin section in its normal, hot, pressed and focused looks.
class ButtonWidget : public QPushButton {
 public:
  ButtonWidget(const skin::SkinLibrary& skins, std::string_view section, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  skin::State CurrentState() const;

  const skin::SkinLibrary& skins_;
  std::string section_;
};

}  // namespace qtbackend
