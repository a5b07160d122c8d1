// The launcher's top-level window and the elements created on it.
#pragma once

#include <QKeyEvent>
#include <QWidget>
#include <functional>
#include <memory>

#include "skin_library.h"
#include "platform.h"

namespace qtbackend {

class ButtonWidget;

// What a window asks of its application.
struct FormHooks {
  // Closing the window, by Close() or by the user.
  std::function<void()> onClose;
  // Runs before the window first paints: the first moment text is measured or drawn.
  std::function<void()> beforeFirstPaint;
};

// A fixed-size window with a title bar, system menu, minimize and close, its background drawn
// from the skin's FORM section.
class FormWidget : public QWidget {
 public:
  FormWidget(const platform::SkinLibrary& skins, FormHooks hooks);

  void SetOnKeyPress(std::function<void(char& key)> handler) { onKeyPress_ = std::move(handler); }

  // Key preview: sees a key press aimed at this window or any of its children before the
  // receiver does. True when the press is used up here.
  bool PreviewKey(QWidget* receiver, QKeyEvent& event);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Enter clicks the focused button, else the first default button that could take the focus.
  bool ClickDefaultButton();

  const platform::SkinLibrary& skins_;
  FormHooks hooks_;
  std::function<void(char& key)> onKeyPress_;
  bool replaying_ = false;
};

class QtWindow : public platform::Window {
 public:
  QtWindow(const design::Form& form, const platform::SkinLibrary& skins, FormHooks hooks);

  void SetClientSize(int width, int height) override;
  void SetCaption(const platform::Text& caption) override;
  void Close() override;
  void SetOnKeyPress(std::function<void(char& key)> handler) override;

  std::unique_ptr<platform::Label> CreateLabel(const design::Element& element) override;
  std::unique_ptr<platform::Panel> CreatePanel(const design::Element& element) override;
  std::unique_ptr<platform::Image> CreateImage(platform::Panel& parent,
                                               const design::Element& element) override;
  std::unique_ptr<platform::Button> CreateButton(const design::Element& element) override;
  std::unique_ptr<platform::Button> CreateRuntimeButton() override;

  FormWidget& widget() const { return *widget_; }

 private:
  const platform::SkinLibrary& skins_;
  std::unique_ptr<FormWidget> widget_;
};

}  // namespace qtbackend
