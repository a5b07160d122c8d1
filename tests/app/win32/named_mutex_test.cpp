#include "app/win32/named_mutex.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

using namespace std::string_literals;
using platform::MutexState;

// Each test runs in a process of its own, all at once, so every name is this process's.
std::string Name(const std::string& base) {
  return base + "-" + std::to_string(::GetCurrentProcessId());
}

TEST(NamedMutexTest, ExistsWhileAnyHandleToItLives) {
  const std::string name = Name("DiscLauncher");
  platform::MutexResult first = win32::CreateNamedMutex(name);
  EXPECT_EQ(first.state, MutexState::Created);
  ASSERT_TRUE(first.handle);
  platform::MutexResult second = win32::CreateNamedMutex(name);
  EXPECT_EQ(second.state, MutexState::AlreadyExists);
  ASSERT_TRUE(second.handle);

  first.handle.reset();
  EXPECT_EQ(win32::CreateNamedMutex(name).state, MutexState::AlreadyExists);  // second holds it
  second.handle.reset();
  EXPECT_EQ(win32::CreateNamedMutex(name).state, MutexState::Created);
}

TEST(NamedMutexTest, NamesAreIndependent) {
  const platform::MutexResult a = win32::CreateNamedMutex(Name("Film A"));
  const platform::MutexResult b = win32::CreateNamedMutex(Name("Film B"));
  EXPECT_EQ(a.state, MutexState::Created);
  EXPECT_EQ(b.state, MutexState::Created);
}

TEST(NamedMutexTest, TakesTurkishLettersAsWindows1254) {
  // "Başlık" (0xFE ş, 0xFD ı): another program opening the name in Unicode finds the same mutex.
  const std::string name = Name("Ba\xFEl\xFDk");
  const platform::MutexResult mutex = win32::CreateNamedMutex(name);
  EXPECT_EQ(mutex.state, MutexState::Created);
  const std::wstring wide = L"Ba\u015Fl\u0131k-" + std::to_wstring(::GetCurrentProcessId());
  const HANDLE opened = ::OpenMutexW(SYNCHRONIZE, FALSE, wide.c_str());
  EXPECT_NE(opened, nullptr);
  if (opened) ::CloseHandle(opened);
}

TEST(NamedMutexTest, FailsForNamesTheSystemCannotTake) {
  for (const std::string& name : {""s, Name("Film\0A"s), Name("Yok\\Film")}) {
    const platform::MutexResult result = win32::CreateNamedMutex(name);
    EXPECT_EQ(result.state, MutexState::Failed) << name;
    EXPECT_FALSE(result.handle);
  }
}

}  // namespace
