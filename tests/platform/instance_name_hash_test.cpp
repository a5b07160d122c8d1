#include "platform/instance_name_hash.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Published FNV-1a values; a byte above 0x7F must count as unsigned.
TEST(InstanceNameHashTest, GivesFnv1aAsSixteenUpperCaseHexDigits) {
  const struct {
    Text name;
    Text hash;
  } cases[] = {
      {"", "CBF29CE484222325"},
      {"a", "AF63DC4C8601EC8C"},
      {"foobar", "85944171F73967E8"},
      {"\xFD", "AF64704C8602E808"},
  };
  for (const auto& c : cases) EXPECT_EQ(InstanceNameHash(c.name), c.hash) << c.name;
}

}  // namespace
}  // namespace platform
