#include "qt_window.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <optional>
#include <utility>

#include "cp1254.h"
#include "qt_controls.h"
#include "qt_geometry.h"
#include "qt_skin_painter.h"
#include "qt_text.h"

namespace qtbackend {

namespace {

constexpr char kEscape = '\x1B';
constexpr char kReturn = '\r';
constexpr char kBackspace = '\b';
constexpr char kTab = '\t';
constexpr std::string_view kButtonSection = "BUTTON";
// The skinned button class's own box.
constexpr platform::Box kRuntimeButtonBox{0, 0, 75, 25};

// The character a key press types, as the launcher's key handler sees it; nothing for keys that
// type none (arrows, function keys, modifiers, Delete).
std::optional<char> TypedChar(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Escape:
      return kEscape;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return kReturn;
    case Qt::Key_Backspace:
      return kBackspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return kTab;
    default:
      break;
  }
  const QString text = event.text();
  if (text.size() != 1 || text.front() == QChar(0) || text.front() == QChar(0x7F)) {
    return std::nullopt;
  }
  const std::string typed = cp1254::FromUtf16(std::u16string_view(
      reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
  if (typed.size() != 1) return std::nullopt;
  return typed.front();
}

// A key press that types key in place of the original one.
QKeyEvent Retyped(const QKeyEvent& event, char key) {
  const QString text = ToQString(platform::Text(1, key));
  int code = text.front().toUpper().unicode();
  switch (key) {
    case kEscape:
      code = Qt::Key_Escape;
      break;
    case kReturn:
      code = Qt::Key_Return;
      break;
    case kBackspace:
      code = Qt::Key_Backspace;
      break;
    case kTab:
      code = Qt::Key_Tab;
      break;
    default:
      break;
  }
  return QKeyEvent(QEvent::KeyPress, code, event.modifiers(), text, event.isAutoRepeat(),
                   static_cast<quint16>(event.count()));
}

void ApplyDesign(QWidget& widget, const design::Element& element) {
  widget.setObjectName(
      QString::fromLatin1(element.name.data(), static_cast<qsizetype>(element.name.size())));
  SetGeometry(widget, element.box);
  widget.setFont(ToQFont(element.font));
  QPalette palette = widget.palette();
  palette.setColor(QPalette::WindowText, ToQColor(element.font.color));
  palette.setColor(QPalette::ButtonText, ToQColor(element.font.color));
  widget.setPalette(palette);
  widget.setVisible(element.visible);
}

}  // namespace

FormWidget::FormWidget(const platform::SkinLibrary& skins, FormHooks hooks)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      skins_(skins),
      hooks_(std::move(hooks)) {}

bool FormWidget::PreviewKey(QWidget* receiver, QKeyEvent& event) {
  if (replaying_) return false;
  const std::optional<char> typed = TypedChar(event);
  if (!typed) return false;
  char key = *typed;
  if (onKeyPress_) onKeyPress_(key);
  if (key == 0) return true;
  if (key != *typed) {
    QKeyEvent retyped = Retyped(event, key);
    replaying_ = true;
    QCoreApplication::sendEvent(receiver, &retyped);
    replaying_ = false;
    return true;
  }
  const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  return key == kReturn && plain && ClickDefaultButton();
}

bool FormWidget::ClickDefaultButton() {
  ButtonWidget* target = dynamic_cast<ButtonWidget*>(focusWidget());
  if (!target) {
    for (ButtonWidget* button : findChildren<ButtonWidget*>(Qt::FindDirectChildrenOnly)) {
      if (button->isDefault() && button->isVisibleTo(this) && button->isEnabled()) {
        target = button;
        break;
      }
    }
  }
  if (!target) return false;
  target->click();
  return true;
}

void FormWidget::paintEvent(QPaintEvent* event) {
  // A window paints before its children, so this comes before any caption is drawn.
  if (auto before = std::exchange(hooks_.beforeFirstPaint, nullptr)) before();
  QPainter painter(this);
  if (const skin::Section* section = skins_.Section(skin::kFormSection)) {
    PaintSurface(painter, rect(), event->rect(), *section, section->normal, 0);
  } else {
    painter.fillRect(rect(), palette().window());
  }
}

void FormWidget::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (hooks_.onClose) hooks_.onClose();
}

QtWindow::QtWindow(const design::Form& form, const platform::SkinLibrary& skins,
                   FormHooks hooks)
    : skins_(skins), widget_(std::make_unique<FormWidget>(skins, std::move(hooks))) {
  widget_->setObjectName(
      QString::fromLatin1(form.caption.data(), static_cast<qsizetype>(form.caption.size())));
  widget_->setWindowTitle(ToQString(platform::Text(form.caption)));
  SetFixedSize(*widget_, form.clientWidth, form.clientHeight);
  widget_->setFont(ToQFont(form.font));
  QPalette palette = widget_->palette();
  palette.setColor(QPalette::Window, ToQColor(form.color));
  palette.setColor(QPalette::WindowText, ToQColor(form.font.color));
  palette.setColor(QPalette::ButtonText, ToQColor(form.font.color));
  widget_->setPalette(palette);
}

void QtWindow::SetClientSize(int width, int height) { SetFixedSize(*widget_, width, height); }

void QtWindow::SetCaption(const platform::Text& caption) {
  widget_->setWindowTitle(ToQString(caption));
}

void QtWindow::Close() { widget_->close(); }

void QtWindow::SetOnKeyPress(std::function<void(char& key)> handler) {
  widget_->SetOnKeyPress(std::move(handler));
}

std::unique_ptr<platform::Label> QtWindow::CreateLabel(const design::Element& element) {
  auto* widget = new LabelWidget(widget_.get());
  ApplyDesign(*widget, element);
  auto label = std::make_unique<QtLabel>(widget);
  label->SetCaption(platform::Text(element.caption));
  return label;
}

std::unique_ptr<platform::Panel> QtWindow::CreatePanel(const design::Element& element) {
  auto* widget = new PanelWidget(skins_, element.skinSection, element.bevelWidth, widget_.get());
  ApplyDesign(*widget, element);
  auto panel = std::make_unique<QtPanel>(widget);
  panel->SetCaption(platform::Text(element.caption));
  return panel;
}

std::unique_ptr<platform::Image> QtWindow::CreateImage(platform::Panel& parent,
                                                       const design::Element& element) {
  auto* widget = new ImageWidget(&dynamic_cast<QtPanel&>(parent).widget());
  ApplyDesign(*widget, element);
  auto image = std::make_unique<QtImage>(widget);
  image->SetCursor(element.cursor);
  return image;
}

std::unique_ptr<platform::Button> QtWindow::CreateButton(const design::Element& element) {
  auto* widget = new ButtonWidget(skins_, element.skinSection, widget_.get());
  ApplyDesign(*widget, element);
  auto button = std::make_unique<QtButton>(widget);
  button->SetCaption(platform::Text(element.caption));
  button->SetTabStop(element.tabStop);
  return button;
}

std::unique_ptr<platform::Button> QtWindow::CreateRuntimeButton() {
  // The window's font and colours come by inheritance.
  auto* widget = new ButtonWidget(skins_, kButtonSection, widget_.get());
  auto button = std::make_unique<QtButton>(widget);
  button->SetBounds(kRuntimeButtonBox);
  button->SetTabStop(true);
  button->SetVisible(true);
  return button;
}

}  // namespace qtbackend
