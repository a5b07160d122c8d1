#include "qt_skin_manager.h"

#include <algorithm>

namespace qtbackend {

void QtSkinManager::SelectSkin(const platform::Text& name) {
  const auto& skins = skin::kBuiltinSkins;
  const auto found = std::find_if(skins.begin(), skins.end(),
                                  [&name](const skin::Skin& skin) { return skin.name == name; });
  // Widgets look their section up on every paint, so the next paint shows the new skin.
  active_ = found != skins.end() ? &*found : &skins.front();
}

platform::Text QtSkinManager::ActiveSkin() const { return platform::Text(active_->name); }

const skin::Section* QtSkinManager::Section(std::string_view name) const {
  return active_->Find(name);
}

}  // namespace qtbackend
