/*
 * Checks that the skin manager falls back on the first built-in skin when a name does not match
 * exactly, letter case included, and that the sections named by the main form's elements exist.
 */
#include "builtin_skin_manager.h"

#include <gtest/gtest.h>

#include "builtin_skin.h"
#include "form_design.h"

namespace platform {
namespace {

TEST(SkinManagerTest, SelectsABuiltInSkinByItsExactNameElseTheFirstOne) {
  const struct Case {
    const char* requested;
    const char* active;
  } cases[] = {
      {"MacMetal (internal)", "MacMetal (internal)"},
      {"macmetal (internal)", "MacMetal (internal)"},
      {"Nowhere", "MacMetal (internal)"},
  };
  // A new manager for each name keeps an earlier selection from passing for the fallback.
  for (const auto& c : cases) {
    BuiltinSkinManager skins;
    skins.SelectSkin(c.requested);
    EXPECT_EQ(skins.ActiveSkin(), c.active) << c.requested;
  }
  EXPECT_EQ(BuiltinSkinManager().ActiveSkin(), design::kBuiltinSkinName);
}

TEST(SkinManagerTest, BuiltInSkinHasEverySectionTheWindowIsDrawnWith) {
  const BuiltinSkinManager skins;
  EXPECT_NE(skins.Section(skin::kFormSection), nullptr);
  for (const auto& element : design::kMainFormElements) {
    // An element with an empty section name has nothing to look up.
    if (element.skinSection.empty()) continue;
    EXPECT_NE(skins.Section(element.skinSection), nullptr) << element.name;
  }
}

}  // namespace
}  // namespace platform
