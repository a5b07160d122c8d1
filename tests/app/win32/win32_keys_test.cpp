// Keys as the window's own event loop hands them out: key preview first, then Enter for the
// default button, Alt and a letter for an accelerator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/win32/window_test_support.h"

namespace win32 {
namespace {

struct KeyFixture : FormFixture {
  std::string previewed;
  std::vector<std::string> clicks;

  std::unique_ptr<platform::Button> Button(const platform::Text& caption) {
    auto button = window->CreateRuntimeButton();
    button->SetCaption(caption);
    button->SetOnClick([this, caption](platform::Button&) { clicks.push_back(caption); });
    return button;
  }
  void Type(HWND target, UINT message, wchar_t character) {
    ::PostMessageW(target, message, character, 0);
  }
};

TEST(Win32KeysTest, PreviewSeesEveryCharacterInWindows1254AndMayConsumeIt) {
  KeyFixture fixture;
  const auto button = fixture.Button("A");
  fixture.window->SetOnKeyPress([&](char& key) {
    fixture.previewed += key;
    if (key == '\x1B') key = 0;
  });
  const HWND buttonWindow = e2e::Children(fixture.Form()).front();
  fixture.Type(fixture.Form(), WM_CHAR, L'x');
  fixture.Type(buttonWindow, WM_CHAR, L'\u011F');  // 'ğ', typed while a button has the focus
  fixture.Type(buttonWindow, WM_CHAR, 0x1B);
  fixture.RunQueued();
  EXPECT_EQ(fixture.previewed, "x\xF0\x1B");
  EXPECT_TRUE(fixture.clicks.empty());
}

TEST(Win32KeysTest, EnterPressesTheFocusedButtonElseTheFirstVisibleDefaultOne) {
  const struct Case {
    const char* name;
    bool focusSecond;
    bool hideFirst;
    bool anyDefault;
    std::vector<std::string> clicks;
  } cases[] = {
      {"default", false, false, true, {"first"}},
      {"focused button wins", true, false, true, {"second"}},
      {"hidden default skipped", false, true, true, {}},
      {"no default", false, false, false, {}},
  };
  for (const Case& c : cases) {
    KeyFixture fixture;
    const auto first = fixture.Button("first");
    const auto second = fixture.Button("second");
    first->SetDefault(c.anyDefault);
    first->SetVisible(!c.hideFirst);
    fixture.RunWith([&] {
      if (c.focusSecond) ::SetFocus(ChildCaptioned(fixture.Form(), L"second"));
      fixture.Type(fixture.Form(), WM_CHAR, L'\r');
    });
    EXPECT_EQ(fixture.clicks, c.clicks) << c.name;
  }
}

TEST(Win32KeysTest, AltAndAMarkedLetterPressesTheTopmostButtonMarkingIt) {
  KeyFixture fixture;
  const auto plain = fixture.Button("Kapat");
  const auto lower = fixture.Button("&kodek");
  const auto upper = fixture.Button("&Kapat");
  const auto literal = fixture.Button("&&Z");
  ::ShowWindow(fixture.Form(), SW_SHOW);
  fixture.Type(fixture.Form(), WM_SYSCHAR, L'k');
  fixture.Type(fixture.Form(), WM_SYSCHAR, L'z');
  fixture.Type(fixture.Form(), WM_CHAR, L'k');  // no Alt: an ordinary character
  fixture.RunQueued();
  EXPECT_EQ(fixture.clicks, std::vector<std::string>{"&Kapat"});
}

TEST(Win32KeysTest, ChangedKeyReachesTheWindowInItsPlace) {
  KeyFixture fixture;
  fixture.window->SetOnKeyPress([](char& key) {
    if (key == 'a') key = '\xFD';  // 'ı'
  });
  std::wstring received;
  // What the form's procedure is handed.
  const auto previous =
      reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(fixture.Form(), GWLP_WNDPROC));
  static std::wstring* sink;
  static WNDPROC chained;
  sink = &received;
  chained = previous;
  ::SetWindowLongPtrW(
      fixture.Form(), GWLP_WNDPROC,
      reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_CHAR) *sink += static_cast<wchar_t>(wp);
        return ::CallWindowProcW(chained, w, m, wp, lp);
      }));
  fixture.Type(fixture.Form(), WM_CHAR, L'a');
  fixture.Type(fixture.Form(), WM_CHAR, L'b');
  fixture.RunQueued();
  EXPECT_EQ(received, L"\u0131b");
}

}  // namespace
}  // namespace win32
