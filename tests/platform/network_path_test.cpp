#include "platform/network_path.h"

#include <gtest/gtest.h>

namespace {

TEST(NetworkPathTest, TellsNamesThatReachTheNetworkFromLocalOnes) {
  const struct Case {
    const char* path;
    bool network;
  } cases[] = {
      // UNC names, with either slash.
      {R"(\\203.0.113.5\s\b.jpg)", true},
      {"//host/share/b.jpg", true},
      {R"(\/host\s\b.jpg)", true},
      {R"(/\host/s/b.jpg)", true},
      {R"(\\host)", true},
      {R"(\\.x\s\b.jpg)", true},  // a host named ".x", not a device
      {R"(\\?x\s\b.jpg)", true},
      // Device names of the UNC link.
      {R"(\\?\UNC\host\s\b.jpg)", true},
      {R"(\\.\UNC\host\s\b.jpg)", true},
      {R"(\\?\unc\host\s)", true},
      {"//?/UNC/host/s", true},
      {R"(\\.\UNC/host/s)", true},
      {R"(\\?\UNC)", true},
      {R"(\??\UNC\host\s\b.jpg)", true},
      {R"(\\.\C:\..\UNC\host\s)", true},  // ".." climbs over the drive
      {R"(\\.\.\\UNC.\host\s)", true},
      // Through the links of the device directory and the root of all names.
      {R"(\\.\Global\UNC\host\s)", true},
      {R"(\\?\GLOBALROOT\Device\Mup\host\s)", true},
      {R"(\\?\globalroot\device\lanmanredirector\host\s)", true},
      {R"(\\?\GLOBALROOT\GLOBAL??\UNC\host\s)", true},
      {R"(\\?\GLOBALROOT\??\UNC\host\s)", true},
      {R"(\\.\GLOBALROOT\DosDevices\Global\UNC\host)", true},
      {R"(\\?\GLOBALROOT\GLOBAL??\GLOBALROOT\Device\Mup\host)", true},
      // Local names.
      {"Banner1.jpg", false},
      {".jpg", false},
      {R"(Resimler\Kapak.jpg)", false},
      {R"(..\..\b.jpg)", false},
      {R"(\Resimler\b.jpg)", false},
      {R"(\UNC\host\s.jpg)", false},
      {R"(UNC\host\s.jpg)", false},
      {R"(C:\b.jpg)", false},
      {"C:b.jpg", false},
      {"Z:/b.jpg", false},
      {"/disc/Resimler/b.jpg", false},
      {R"(\\?\C:\b.jpg)", false},
      {R"(\\.\C:\b.jpg)", false},
      {R"(\\?\Volume{5e1a2b3c-0000-0000-0000-100000000000}\b.jpg)", false},
      {R"(\??\C:\b.jpg)", false},
      {R"(\\.\pipe\b)", false},
      {R"(\\?\UNCX\host\s)", false},
      {R"(\\?\GLOBALROOT\Device\HarddiskVolume1\b.jpg)", false},
      {R"(\\?\GLOBALROOT\Device)", false},
      {R"(\\.)", false},
      {R"(\\?\)", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::NamesNetworkLocation(c.path), c.network) << c.path;
  }
}

}  // namespace
