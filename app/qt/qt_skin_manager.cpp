#include "qt_skin_manager.h"

namespace qtbackend {

void QtSkinManager::SelectSkin(const platform::Text& name) {
  // Widgets look their section up on every paint, so the next paint shows the new skin.
  active_ = &skin::BuiltinSkin(name);
}

platform::Text QtSkinManager::ActiveSkin() const { return platform::Text(active_->name); }

const skin::Section* QtSkinManager::Section(std::string_view name) const {
  return active_->Find(name);
}

}  // namespace qtbackend
