// The built Autorun.exe as Windows sees it: the icon and version the shell shows, the manifest
// the loader reads, the file's size and the DLLs it needs.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, whose types they use.
#include <objbase.h>
#include <shellapi.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "tests/app/win32/utf8_text.h"

namespace {

const std::wstring kProgram = e2e::FromUtf8(AUTORUN_EXE);

// The project version as the version resource spells it: four numbers, missing ones 0.
struct Version {
  std::array<WORD, 4> parts{};
  std::wstring text;
};
Version ProjectVersion() {
  Version version;
  std::istringstream in(PROJECT_VERSION_TEXT);
  std::string part;
  for (std::size_t i = 0; i < version.parts.size() && std::getline(in, part, '.'); ++i) {
    version.parts[i] = static_cast<WORD>(std::stoi(part));
  }
  for (const WORD part : version.parts) {
    version.text += (version.text.empty() ? L"" : L".") + std::to_wstring(part);
  }
  return version;
}

struct ModuleDeleter {
  void operator()(HMODULE module) const { ::FreeLibrary(module); }
};
using UniqueModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleDeleter>;

struct IconDeleter {
  void operator()(HICON icon) const { ::DestroyIcon(icon); }
};
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

struct ActCtxDeleter {
  void operator()(HANDLE context) const { ::ReleaseActCtx(context); }
};
using UniqueActCtx = std::unique_ptr<std::remove_pointer_t<HANDLE>, ActCtxDeleter>;

// The program's resources, mapped as the shell maps a file it takes an icon or version from.
UniqueModule LoadProgramResources() {
  return UniqueModule(::LoadLibraryExW(kProgram.c_str(), nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
}

std::string_view ResourceBytes(HMODULE module, LPCWSTR type, LPCWSTR name) {
  HRSRC found = ::FindResourceW(module, name, type);
  if (!found) return {};
  const void* data = ::LockResource(::LoadResource(module, found));
  return {static_cast<const char*>(data), ::SizeofResource(module, found)};
}

template <class T>
T ReadAt(std::string_view bytes, std::size_t offset) {
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) {
    throw std::out_of_range("read past the end");
  }
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

// An icon group resource: a header, then one entry per image, each naming an RT_ICON resource.
#pragma pack(push, 2)
struct IconGroupEntry {
  BYTE width;
  BYTE height;
  BYTE colorCount;
  BYTE reserved;
  WORD planes;
  WORD bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)
constexpr std::size_t kIconGroupHeaderSize = 3 * sizeof(WORD);

TEST(ProgramFileTest, FirstIconGroupIsIdOneWithTheSmallAndLargeSizes) {
  const UniqueModule module = LoadProgramResources();
  ASSERT_TRUE(module) << ::GetLastError();

  // A disc's icon=Autorun.exe and the file manager take the first icon group in the file.
  ULONG_PTR first = 0;
  ::EnumResourceNamesW(
      module.get(), RT_GROUP_ICON,
      [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR out) -> BOOL {
        *reinterpret_cast<ULONG_PTR*>(out) =
            IS_INTRESOURCE(name) ? reinterpret_cast<ULONG_PTR>(name) : 0;
        return FALSE;
      },
      reinterpret_cast<LONG_PTR>(&first));
  EXPECT_EQ(first, 1u);

  const std::string_view group = ResourceBytes(module.get(), RT_GROUP_ICON, MAKEINTRESOURCEW(1));
  ASSERT_GE(group.size(), kIconGroupHeaderSize);
  const WORD count = ReadAt<WORD>(group, 2 * sizeof(WORD));
  std::set<int> sizes;
  for (WORD i = 0; i < count; ++i) {
    const auto entry =
        ReadAt<IconGroupEntry>(group, kIconGroupHeaderSize + i * sizeof(IconGroupEntry));
    SCOPED_TRACE(entry.width);
    EXPECT_EQ(entry.width, entry.height);
    EXPECT_EQ(entry.bitCount, 32);
    // Each image is one that Windows makes an icon of.
    const std::string_view image = ResourceBytes(module.get(), RT_ICON, MAKEINTRESOURCEW(entry.id));
    ASSERT_EQ(image.size(), entry.bytes);
    const UniqueIcon icon(::CreateIconFromResourceEx(
        reinterpret_cast<PBYTE>(const_cast<char*>(image.data())), static_cast<DWORD>(image.size()),
        TRUE, 0x00030000, entry.width, entry.height, LR_DEFAULTCOLOR));
    EXPECT_TRUE(icon);
    sizes.insert(entry.width);
  }
  for (const int size : {16, 32, 48}) EXPECT_TRUE(sizes.contains(size)) << size;

  // The window class's icon.
  EXPECT_NE(::LoadIconW(module.get(), MAKEINTRESOURCEW(1)), nullptr);

  HICON large = nullptr;
  HICON little = nullptr;
  ::ExtractIconExW(kProgram.c_str(), 0, &large, &little, 1);
  const UniqueIcon largeIcon(large);
  const UniqueIcon smallIcon(little);
  EXPECT_TRUE(largeIcon);
  EXPECT_TRUE(smallIcon);
}

TEST(ProgramFileTest, VersionResourceCarriesTheProjectVersionAndTheFileNames) {
  DWORD ignored = 0;
  std::vector<char> info(::GetFileVersionInfoSizeW(kProgram.c_str(), &ignored));
  ASSERT_FALSE(info.empty()) << ::GetLastError();
  ASSERT_TRUE(
      ::GetFileVersionInfoW(kProgram.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));

  const Version version = ProjectVersion();
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, VS_FFI_SIGNATURE);
  const DWORD high = MAKELONG(version.parts[1], version.parts[0]);
  const DWORD low = MAKELONG(version.parts[3], version.parts[2]);
  EXPECT_EQ(fixed->dwFileVersionMS, high);
  EXPECT_EQ(fixed->dwFileVersionLS, low);
  EXPECT_EQ(fixed->dwProductVersionMS, high);
  EXPECT_EQ(fixed->dwProductVersionLS, low);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  // The shell reads the strings of the first language the file lists.
  WORD* translation = nullptr;
  ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
  ASSERT_GE(length, 2 * sizeof(WORD));
  wchar_t block[32];
  swprintf(block, std::size(block), L"\\StringFileInfo\\%04x%04x\\", translation[0],
           translation[1]);

  const struct {
    const wchar_t* name;
    std::wstring value;
  } strings[] = {
      {L"FileDescription", L"Disc launcher"}, {L"OriginalFilename", L"Autorun.exe"},
      {L"InternalName", L"Autorun"},          {L"ProductName", L"Disc launcher"},
      {L"FileVersion", version.text},         {L"ProductVersion", version.text},
  };
  for (const auto& [name, value] : strings) {
    wchar_t* text = nullptr;
    EXPECT_TRUE(::VerQueryValueW(info.data(), (block + std::wstring(name)).c_str(),
                                 reinterpret_cast<void**>(&text), &length))
        << name;
    EXPECT_EQ(text ? std::wstring(text) : L"", value) << name;
  }
}

// The compatibility list as Windows 10 and Wine return it: newer than these SDK headers, each
// element has a MaxVersionTested after its type.
struct CompatibilityElement {
  GUID id;
  ACTCTX_COMPATIBILITY_ELEMENT_TYPE type;
  ULONGLONG maxVersionTested;
};
struct CompatibilityInformation {
  DWORD count;
  CompatibilityElement first;
};

// The identity of the common controls' assembly an activation context binds, empty for none.
std::wstring CommonControlsOf(HANDLE context) {
  std::vector<char> buffer(4096);
  if (!::QueryActCtxW(0, context, nullptr, ActivationContextDetailedInformation, buffer.data(),
                      buffer.size(), nullptr)) {
    return L"?";
  }
  const DWORD assemblies =
      reinterpret_cast<const ACTIVATION_CONTEXT_DETAILED_INFORMATION*>(buffer.data())
          ->ulAssemblyCount;
  for (DWORD index = 1; index <= assemblies; ++index) {
    if (!::QueryActCtxW(0, context, &index, AssemblyDetailedInformationInActivationContext,
                        buffer.data(), buffer.size(), nullptr)) {
      return L"?";
    }
    const wchar_t* identity =
        reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(buffer.data())
            ->lpAssemblyEncodedAssemblyIdentity;
    if (identity &&
        std::wstring_view(identity).starts_with(L"Microsoft.Windows.Common-Controls,")) {
      return identity;
    }
  }
  return L"";
}

// What the loader makes of the manifest; a manifest it cannot read stops the program from
// starting at all.
TEST(ProgramFileTest, ManifestAsTheLoaderReadsIt) {
  const UniqueModule module = LoadProgramResources();
  ASSERT_TRUE(module) << ::GetLastError();
  const std::string_view manifest =
      ResourceBytes(module.get(), RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID);
  ASSERT_FALSE(manifest.empty());
  // System DPI aware only, and the process code page left alone.
  for (const char* absent : {"dpiAwareness", "PerMonitor", "activeCodePage"}) {
    EXPECT_EQ(manifest.find(absent), std::string_view::npos) << absent;
  }

  ACTCTXW request{};
  request.cbSize = sizeof(request);
  request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  request.lpSource = kProgram.c_str();
  request.lpResourceName = CREATEPROCESS_MANIFEST_RESOURCE_ID;
  HANDLE created = ::CreateActCtxW(&request);
  ASSERT_NE(created, INVALID_HANDLE_VALUE) << ::GetLastError();
  const UniqueActCtx context(created);

  wchar_t setting[16] = {};
  SIZE_T written = 0;
  EXPECT_TRUE(::QueryActCtxSettingsW(0, context.get(), nullptr, L"dpiAware", setting,
                                     std::size(setting), &written));
  EXPECT_EQ(std::wstring(setting), L"true");

  ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION runLevel{};
  ASSERT_TRUE(::QueryActCtxW(0, context.get(), nullptr, RunlevelInformationInActivationContext,
                             &runLevel, sizeof(runLevel), nullptr));
  EXPECT_EQ(runLevel.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
  EXPECT_EQ(runLevel.UiAccess, 0u);

  std::vector<char> buffer(4096);
  SIZE_T size = 0;
  ASSERT_TRUE(::QueryActCtxW(0, context.get(), nullptr, CompatibilityInformationInActivationContext,
                             buffer.data(), buffer.size(), &size));
  const std::string_view compatibility(buffer.data(), size);
  std::set<std::wstring> systems;
  for (DWORD i = 0; i < ReadAt<DWORD>(compatibility, 0); ++i) {
    const auto element =
        ReadAt<CompatibilityElement>(compatibility, offsetof(CompatibilityInformation, first) +
                                                        i * sizeof(CompatibilityElement));
    wchar_t id[40];
    ASSERT_GT(::StringFromGUID2(element.id, id, std::size(id)), 0);
    if (element.type == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) systems.insert(id);
  }
  EXPECT_EQ(systems, (std::set<std::wstring>{
                         L"{E2011457-1546-43C5-A5FE-008DEEE3D3F0}",  // Vista
                         L"{35138B9A-5D96-4FBD-8E2D-A2440225F93A}",  // 7
                         L"{4A2F28E3-53B9-4441-BA9C-D69D4A4A6E38}",  // 8
                         L"{1F676C76-80E1-4239-95BB-83D0F6D0DA78}",  // 8.1
                         L"{8E0F7A12-BFB3-4FE8-B9A5-48FD50A15A9A}",  // 10 and 11
                     }));

  // The process binds no common controls: the buttons and labels draw themselves, and bound here
  // the common controls would be loaded with the first button made, before the window shows.
  EXPECT_EQ(CommonControlsOf(context.get()), L"");
  // The tool tips and the message boxes get version 6 from the program file's second manifest.
  request.lpResourceName = ISOLATIONAWARE_MANIFEST_RESOURCE_ID;
  created = ::CreateActCtxW(&request);
  ASSERT_NE(created, INVALID_HANDLE_VALUE) << ::GetLastError();
  const UniqueActCtx commonControls(created);
  EXPECT_NE(CommonControlsOf(commonControls.get()).find(L"version=\"6."), std::wstring::npos)
      << CommonControlsOf(commonControls.get());
}

// The program file's image headers, read from its bytes with every read checked.
class Image {
 public:
  explicit Image(std::string bytes) : bytes_(std::move(bytes)) {
    const auto dos = ReadAt<IMAGE_DOS_HEADER>(bytes_, 0);
    if (dos.e_magic != IMAGE_DOS_SIGNATURE) throw std::runtime_error("no MZ header");
    headersAt_ = dos.e_lfanew;
    headers_ = ReadAt<IMAGE_NT_HEADERS64>(bytes_, headersAt_);
    if (headers_.Signature != IMAGE_NT_SIGNATURE) throw std::runtime_error("no PE header");
  }

  const IMAGE_NT_HEADERS64& Headers() const { return headers_; }

  // Every DLL named in the import and the delay-load tables, in lower case.
  std::vector<std::string> ImportedDlls() const {
    std::vector<std::string> names;
    const DWORD imports = Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
    for (DWORD at = imports; imports != 0; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
      const auto entry = ReadAt<IMAGE_IMPORT_DESCRIPTOR>(bytes_, OffsetOf(at));
      if (entry.Name == 0) break;
      names.push_back(NameAt(entry.Name));
    }
    const DWORD delayed = Directory(IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT);
    for (DWORD at = delayed; delayed != 0; at += sizeof(IMAGE_DELAYLOAD_DESCRIPTOR)) {
      const auto entry = ReadAt<IMAGE_DELAYLOAD_DESCRIPTOR>(bytes_, OffsetOf(at));
      if (entry.DllNameRVA == 0) break;
      // Old-style tables hold addresses, not offsets from the image base.
      names.push_back(
          NameAt(entry.Attributes.RvaBased
                     ? entry.DllNameRVA
                     : static_cast<DWORD>(entry.DllNameRVA - headers_.OptionalHeader.ImageBase)));
    }
    return names;
  }

 private:
  DWORD Directory(int index) const {
    if (static_cast<DWORD>(index) >= headers_.OptionalHeader.NumberOfRvaAndSizes) return 0;
    return headers_.OptionalHeader.DataDirectory[index].VirtualAddress;
  }

  std::size_t OffsetOf(DWORD rva) const {
    const std::size_t sections = headersAt_ + offsetof(IMAGE_NT_HEADERS64, OptionalHeader) +
                                 headers_.FileHeader.SizeOfOptionalHeader;
    for (WORD i = 0; i < headers_.FileHeader.NumberOfSections; ++i) {
      const auto section =
          ReadAt<IMAGE_SECTION_HEADER>(bytes_, sections + i * sizeof(IMAGE_SECTION_HEADER));
      if (rva >= section.VirtualAddress && rva - section.VirtualAddress < section.SizeOfRawData) {
        return section.PointerToRawData + (rva - section.VirtualAddress);
      }
    }
    throw std::out_of_range("address in no section");
  }

  std::string NameAt(DWORD rva) const {
    std::string name;
    for (std::size_t at = OffsetOf(rva);; ++at) {
      const char c = ReadAt<char>(bytes_, at);
      if (c == '\0') return name;
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }

  std::string bytes_;
  std::size_t headersAt_ = 0;
  IMAGE_NT_HEADERS64 headers_{};
};

TEST(ProgramFileTest, OneSmallGuiProgramThatNeedsOnlyTheSystemsDlls) {
  std::ifstream file(std::filesystem::path(kProgram), std::ios::binary);
  ASSERT_TRUE(file);
  const Image image(std::string(std::istreambuf_iterator<char>(file), {}));
  EXPECT_LE(std::filesystem::file_size(kProgram), 1024u * 1024u);

  EXPECT_EQ(image.Headers().FileHeader.Machine, IMAGE_FILE_MACHINE_AMD64);
  EXPECT_EQ(image.Headers().OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR64_MAGIC);
  EXPECT_EQ(image.Headers().OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);

  // DLLs that are part of every Windows the program runs on; no compiler runtime beside it.
  const std::set<std::string> system = {
      "advapi32.dll",      "comctl32.dll", "dwmapi.dll", "gdi32.dll",   "imm32.dll",
      "kernel32.dll",      "msimg32.dll",  "msvcrt.dll", "ole32.dll",   "oleaut32.dll",
      "shell32.dll",       "shlwapi.dll",  "user32.dll", "uxtheme.dll", "version.dll",
      "windowscodecs.dll", "winmm.dll",
  };
  const std::vector<std::string> dlls = image.ImportedDlls();
  EXPECT_TRUE(std::ranges::find(dlls, "kernel32.dll") != dlls.end());
  for (const std::string& dll : dlls) EXPECT_TRUE(system.contains(dll)) << dll;
}

}  // namespace
