// Skin selection: a skin folder under "Skins" beside the program, else a built-in skin.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/skins/skin_file.h"
#include "platform/platform.h"
#include "resources/builtin_skin.h"

namespace skin {

// A skin folder is "Skins\<name>" beside the program, holding the skin file "Options.dat".
inline constexpr std::string_view kSkinFolder = "Skins";
inline constexpr std::string_view kSkinFile = "Options.dat";
// A skin file larger than this is ignored unread. Every key of every section at the longest value
// a read returns, saved as UTF-16, stays under it.
inline constexpr std::uint64_t kMaxSkinFileBytes = 1 << 20;

// The skin file of the skin folder `name`, relative to the program's directory; nothing when the
// name would not stay one folder inside the skin folder (a separator, a drive or a parent).
std::optional<platform::Text> SkinFilePath(const platform::Text& name, char separator);

class SkinLibrary : public platform::SkinManager {
 public:
  SkinLibrary();
  ~SkinLibrary() override;

  // Skin folders are found through `system`, which must outlive this object; until then only the
  // built-in skins are known.
  void FindFoldersWith(const platform::System& system) { system_ = &system; }
  // The skin files' faults go to `complain` instead of standard error.
  void ReportFaultsTo(Complaint complain) { complain_ = std::move(complain); }

  // The folder "Skins\<name>" beside the program when it holds a file "Options.dat"; otherwise
  // the built-in skin of exactly that name, letter case included; otherwise the first one. A
  // skin file's faults fall back to the built-in values one by one and are reported on standard
  // error, never to the viewer.
  void SelectSkin(const platform::Text& name) override;
  platform::Text ActiveSkin() const override;
  // The skin file the active skin was read from, relative to the program's directory; nothing
  // for a built-in skin.
  std::optional<platform::Text> ActiveSkinFile() const;

  // The active skin's section of that name, or nothing when the skin has none.
  const skin::Section* Section(std::string_view name) const;

 private:
  struct FolderSkin;
  bool SelectFolder(const platform::Text& name);

  const platform::System* system_ = nullptr;
  Complaint complain_;
  std::unique_ptr<FolderSkin> folder_;
  const Skin* active_ = &kBuiltinSkins.front();
};

}  // namespace skin
