#include "builtin_skin_manager.h"

namespace platform {

void BuiltinSkinManager::SelectSkin(const Text& name) {
  // Widgets look their section up on every paint, so the next paint shows the new skin.
  active_ = &skin::BuiltinSkin(name);
}

Text BuiltinSkinManager::ActiveSkin() const { return Text(active_->name); }

const skin::Section* BuiltinSkinManager::Section(std::string_view name) const {
  return active_->Find(name);
}

}  // namespace platform
