// A fresh Qt backend on the offscreen platform for each test, and the window built from the
// design the way the launcher builds it.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <cstdlib>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "app/qt/qt_platform.h"
#include "app/qt/qt_window.h"
#include "platform/platform.h"
#include "resources/form_design.h"
#include "tests/support/varied_picture.h"

namespace qtbackend::testing {

struct OffscreenDisplay {
  OffscreenDisplay() { setenv("QT_QPA_PLATFORM", "offscreen", 1); }
};

class QtBackendTest : public ::testing::Test {
 protected:
  OffscreenDisplay display_;
  QtPlatform qt_;
  platform::Platform services_ = qt_.Services();
};

// Every designed element, created in design order on one window.
struct DesignedWindow {
  explicit DesignedWindow(platform::Application& app) : window(app.CreateForm(design::kMainForm)) {
    for (const auto& element : design::kMainFormElements) {
      switch (element.kind) {
        case design::Kind::Label:
          labels[element.name] = window->CreateLabel(element);
          break;
        case design::Kind::Panel:
          panels[element.name] = window->CreatePanel(element);
          break;
        case design::Kind::Image:
          images[element.name] = window->CreateImage(*panels.at(element.parent), element);
          break;
        case design::Kind::Button:
          buttons[element.name] = window->CreateButton(element);
          break;
      }
    }
  }

  QWidget& Form() const { return dynamic_cast<QtWindow&>(*window).widget(); }
  // The client area inside the skinned frame, of the configured size; it holds the elements.
  QWidget& Client() const { return dynamic_cast<QtWindow&>(*window).widget().Client(); }

  template <class Widget = QWidget>
  Widget& Find(std::string_view name) const {
    auto* widget = Form().findChild<Widget*>(QString::fromLatin1(name.data(), name.size()));
    if (!widget) throw std::runtime_error("no widget " + std::string(name));
    return *widget;
  }

  std::unique_ptr<platform::Window> window;
  std::map<std::string_view, std::unique_ptr<platform::Label>> labels;
  std::map<std::string_view, std::unique_ptr<platform::Panel>> panels;
  std::map<std::string_view, std::unique_ptr<platform::Image>> images;
  std::map<std::string_view, std::unique_ptr<platform::Button>> buttons;
};

}  // namespace qtbackend::testing
