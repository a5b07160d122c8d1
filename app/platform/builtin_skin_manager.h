// Skin selection: the built-in skins (skin folders are not read yet).
#pragma once

#include <string_view>

#include "builtin_skin.h"
#include "platform.h"

namespace platform {

class BuiltinSkinManager : public SkinManager {
 public:
  // A built-in skin of exactly that name, letter case included; otherwise the first one.
  void SelectSkin(const Text& name) override;
  Text ActiveSkin() const override;

  // The active skin's section of that name, or nothing when the skin has none.
  const skin::Section* Section(std::string_view name) const;

 private:
  const skin::Skin* active_ = &skin::kBuiltinSkins.front();
};

}  // namespace platform
