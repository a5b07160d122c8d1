#include "author/disc_paths.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Kind = author::OffDisc::Kind;

TEST(LeavesDisc, TellsWhereAPathLeadsOffTheDisc) {
  const struct Case {
    const char* path;
    std::optional<Kind> kind;  // nothing: it stays on the disc
    const char* where;
  } cases[] = {
      {"Film\\Bolum1.avi", std::nullopt, ""},
      {"Film/../Movie.avi", std::nullopt, ""},
      {".\\Film\\.\\..\\Movie.avi", std::nullopt, ""},
      {"...\\x.avi", std::nullopt, ""},
      {"ab:c.avi", std::nullopt, ""},  // no drive: a stream of the file "ab"
      {"1:\\x.avi", std::nullopt, ""},
      {"", std::nullopt, ""},
      {"..\\x.avi", Kind::Parent, "..\\x.avi"},
      {"Film\\..\\..\\Windows/x.avi", Kind::Parent, "..\\Windows\\x.avi"},
      {"./a/../../b/../../c.avi", Kind::Parent, "..\\..\\c.avi"},
      {"..", Kind::Parent, ".."},
      {"\\Windows\\x.avi", Kind::Rooted, "\\Windows\\x.avi"},
      {"/etc/x.avi", Kind::Rooted, "/etc/x.avi"},
      {"C:\\Windows\\x.avi", Kind::Drive, "C:"},
      {"c:x.avi", Kind::Drive, "c:"},
      {"\\\\?\\D:\\x.avi", Kind::Drive, "D:"},
      {"\\\\host\\share\\x.avi", Kind::Network, "host"},
      {"//host/share/x.avi", Kind::Network, "host"},
      {"\\/host\\share\\x.avi", Kind::Network, "host"},
      {"\\\\?\\UNC\\host\\share\\x.avi", Kind::Network, "host"},
      {"//?/unc/host/share/x.avi", Kind::Network, "host"},
      {"\\\\.\\UNC\\host\\share\\x.avi", Kind::Network, "host"},
      {"\\\\.\\COM1", Kind::Device, "COM1"},
      {"\\\\?\\Volume{1}\\x.avi", Kind::Device, "Volume{1}\\x.avi"},
  };
  for (const Case& c : cases) {
    const std::optional<author::OffDisc> off = author::LeavesDisc(c.path);
    ASSERT_EQ(off.has_value(), c.kind.has_value()) << c.path;
    if (!off) continue;
    EXPECT_EQ(off->kind, *c.kind) << c.path;
    EXPECT_EQ(off->where, c.where) << c.path;
  }
}

}  // namespace
