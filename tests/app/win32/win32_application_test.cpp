#include "win32_application.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "wide_text.h"
#include "window_test_support.h"

namespace win32 {
namespace {

// What a message box of this process showed, read and dismissed from another thread.
struct SeenBox {
  std::wstring caption;
  std::wstring text;
  HWND owner = nullptr;
  bool stopIcon = false;
};

class BoxWatcher {
 public:
  BoxWatcher() : thread_([this] { Watch(); }) {}
  ~BoxWatcher() {
    done_ = true;
    if (thread_.joinable()) thread_.join();
  }
  const SeenBox& Seen() {
    done_ = true;
    if (thread_.joinable()) thread_.join();
    return seen_;
  }

 private:
  static BOOL CALLBACK FindBox(HWND window, LPARAM context) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process != ::GetCurrentProcessId() || ClassOf(window) != L"#32770" ||
        !::IsWindowVisible(window)) {
      return TRUE;
    }
    *reinterpret_cast<HWND*>(context) = window;
    return FALSE;
  }
  void Watch() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done_ && std::chrono::steady_clock::now() < deadline) {
      HWND box = nullptr;
      ::EnumWindows(FindBox, reinterpret_cast<LPARAM>(&box));
      if (box) {
        seen_.caption = TextOf(box);
        seen_.text = TextOf(::GetDlgItem(box, 0xFFFF));
        seen_.owner = ::GetWindow(box, GW_OWNER);
        // The icon is a static control showing an icon.
        for (HWND child : ChildrenOf(box)) {
          if (ClassOf(child) == L"Static" &&
              (::GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
              ::SendMessageW(child, STM_GETICON, 0, 0) != 0) {
            seen_.stopIcon = true;
          }
        }
        ::PostMessageW(::GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  std::atomic<bool> done_ = false;
  SeenBox seen_;
  std::thread thread_;
};

TEST(Win32ApplicationTest, TitleIsTheCaptionOfTheApplicationWindow) {
  platform::SkinLibrary skins;
  Win32Application app(skins);
  EXPECT_FALSE(app.Title().empty());
  EXPECT_EQ(TextOf(app.Handle()), ToWide(app.Title()));
  app.SetTitle(
      "Kay\xFDp \xDE"
      "ehir");  // "Kayıp Şehir"
  EXPECT_EQ(TextOf(app.Handle()), L"Kay\u0131p \u015Eehir");
  EXPECT_EQ(::GetWindow(app.Handle(), GW_OWNER), nullptr);
}

TEST(Win32ApplicationTest, MessageBoxesAreOwnedByTheApplicationWindow) {
  const struct Case {
    platform::MessageIcon icon;
    bool stopIcon;
  } cases[] = {{platform::MessageIcon::None, false}, {platform::MessageIcon::Stop, true}};
  for (const Case& c : cases) {
    platform::SkinLibrary skins;
    Win32Application app(skins);
    BoxWatcher watcher;
    app.ShowMessage("Dosya Bulunamad\xFD: Film.avi   ", "Hata", c.icon);
    const SeenBox& seen = watcher.Seen();
    EXPECT_EQ(seen.caption, L"Hata");
    EXPECT_EQ(seen.text, L"Dosya Bulunamad\u0131: Film.avi   ");
    EXPECT_EQ(seen.owner, app.Handle());
    EXPECT_EQ(seen.stopIcon, c.stopIcon);
  }
}

TEST(Win32ApplicationTest, MinimizeHidesTheWindowAndRestoreBringsItBack) {
  FormFixture fixture;
  ::ShowWindow(fixture.Form(), SW_SHOW);
  fixture.app.Minimize();
  EXPECT_TRUE(::IsIconic(fixture.app.Handle()));
  EXPECT_FALSE(::IsWindowVisible(fixture.Form()));
  fixture.app.Restore();
  EXPECT_FALSE(::IsIconic(fixture.app.Handle()));
  EXPECT_TRUE(::IsWindowVisible(fixture.Form()));

  // Another instance restores the application window directly.
  fixture.app.Minimize();
  ::ShowWindow(fixture.app.Handle(), SW_RESTORE);
  EXPECT_TRUE(::IsWindowVisible(fixture.Form()));
}

TEST(Win32ApplicationTest, RunReturnsAtOnceWhenTerminationCameFirst) {
  FormFixture fixture;
  fixture.app.Terminate();
  fixture.app.Run(*fixture.window);
  EXPECT_FALSE(::IsWindowVisible(fixture.Form()));
}

TEST(Win32ApplicationTest, ClosingTheWindowEndsTheLoopAndAnErrorInAHandlerIsShownNotThrown) {
  FormFixture fixture;
  auto button = fixture.window->CreateRuntimeButton();
  button->SetOnClick([](platform::Button&) { throw std::runtime_error("Bozuk"); });
  BoxWatcher watcher;
  ::PostMessageW(fixture.Form(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
                 reinterpret_cast<LPARAM>(ChildrenOf(fixture.Form()).front()));
  fixture.RunQueued();
  EXPECT_TRUE(fixture.app.Terminated());
  EXPECT_EQ(watcher.Seen().text, L"Bozuk");
}

}  // namespace
}  // namespace win32
