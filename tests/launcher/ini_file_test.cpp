#include "ini_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct IntCase {
  const char* text;
  std::int32_t expected;  // with the default 7
};

TEST(StrToIntDef, ConvertsDecimalAndHexadecimal) {
  const IntCase cases[] = {
      {"0", 0},
      {"488", 488},
      {"007", 7},
      {"+12", 12},
      {"-12", -12},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"$1F4", 500},
      {"$1f4", 500},
      {"0x1F4", 500},
      {"0X1F4", 500},
      {"x1F4", 500},
      {"X1F4", 500},
      {"-$1", -1},
      {"+$10", 16},
      {"-0x10", -16},
      {"$7FFFFFFF", 2147483647},
      {"$80000000", -2147483647 - 1},
      {"$FFFFFFFF", -1},
      {"-$FFFFFFFF", 1},
      {"$00000000", 0},
  };
  for (const IntCase& c : cases) EXPECT_EQ(StrToIntDef(c.text, 7), c.expected) << c.text;
}

TEST(StrToIntDef, GivesTheDefaultForWhatDoesNotConvert) {
  const char* const cases[] = {
      "",           "+",     "-",   "abc",  "12abc",      "1.5",         "1e3",
      " 5",         "5 ",    "--5", "+-5",  "2147483648", "-2147483649", "99999999999999999999",
      "$",          "0x",    "x",   "$-1",  "$+1",        "$1G",         "$123456789",
      "$000000001", "0x0x1", "$ 1", "\xB9",
  };
  for (const char* c : cases) EXPECT_EQ(StrToIntDef(c, 7), 7) << '"' << c << '"';
  const std::string embeddedNul{'1', '\0', '2'};
  EXPECT_EQ(StrToIntDef(embeddedNul, 7), 7);
}

TIniFile OneValue(const std::string& value) { return TIniFile("[S]\r\nK=" + value + "\r\n"); }

TEST(TIniFile, ReadIntegerConvertsTheTrimmedUnquotedValue) {
  const IntCase cases[] = {
      {"500", 500},     {"0x1F4", 500}, {"0X1F4", 500}, {"$1F4", 500},
      {" 0x1F4 ", 500}, {"\"12\"", 12}, {"'-3'", -3},   {"0x1", 1},
      {"-0x10", -16},   {"abc", 7},     {"", 7},        {"0x", 7},
      {"0", 0},         {"0x0x1", 7},   {"\" 5\"", 7},  {"$FFFFFFFF", -1},
  };
  for (const IntCase& c : cases) {
    EXPECT_EQ(OneValue(c.text).ReadInteger("S", "K", 7), c.expected) << c.text;
  }
  EXPECT_EQ(OneValue("1").ReadInteger("S", "Missing", 7), 7);
}

TEST(TIniFile, ReadBoolIsAnIntegerOtherThanZero) {
  struct Case {
    const char* text;
    bool withTrue;
    bool withFalse;
  };
  const Case cases[] = {
      {"0", false, false},  {"1", true, true},    {"2", true, true},     {"-1", true, true},
      {"$0", false, false}, {"0x10", true, true}, {"True", true, false}, {"False", true, false},
      {"No", true, false},  {"Yes", true, false}, {"", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OneValue(c.text).ReadBool("S", "K", true), c.withTrue) << c.text;
    EXPECT_EQ(OneValue(c.text).ReadBool("S", "K", false), c.withFalse) << c.text;
  }
  EXPECT_TRUE(OneValue("0").ReadBool("S", "Missing", true));
  EXPECT_FALSE(OneValue("1").ReadBool("S", "Missing", false));
}

TEST(TIniFile, UnreadableFileGivesEveryDefault) {
  const TIniFile ini(std::nullopt);
  EXPECT_EQ(ini.ReadString("Error", "Error", "Hata"), "Hata");
  EXPECT_EQ(ini.ReadString("", "", "x"), "x");
  EXPECT_EQ(ini.ReadInteger("Window", "Width", 488), 488);
  EXPECT_TRUE(ini.ReadBool("Title", "Visible", true));
}

// Fixture files: data/ini/NAME.inf is read and every line "section|key|default -> result" of
// data/ini/NAME.expected is checked; '#' lines are comments and \xNN stands for a byte. The results
// are those GetPrivateProfileStringA gives under Wine 8.0 with code page 1254, except where a
// comment says otherwise.
const std::filesystem::path kFixtureDir = std::filesystem::path(TEST_DATA_DIR) / "ini";

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Unescape(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s.substr(i, 2) == "\\x" && i + 4 <= s.size()) {
      out += static_cast<char>(std::stoi(std::string(s.substr(i + 2, 2)), nullptr, 16));
      i += 3;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string Escape(std::string_view s) {
  std::string out;
  for (char c : s) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F || c == '\\') {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

std::vector<std::string> FixtureNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kFixtureDir)) {
    if (entry.path().extension() == ".inf") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class IniFixture : public testing::TestWithParam<std::string> {};

TEST_P(IniFixture, GivesTheExpectedResults) {
  const std::filesystem::path expectedPath = kFixtureDir / (GetParam() + ".expected");
  ASSERT_TRUE(std::filesystem::exists(expectedPath)) << expectedPath;
  const TIniFile ini(ReadAll(kFixtureDir / (GetParam() + ".inf")));
  std::istringstream expected(ReadAll(expectedPath));
  for (std::string line; std::getline(expected, line);) {
    if (line.empty() || line.front() == '#') continue;
    const std::size_t arrow = line.find(" -> ");
    const std::size_t bar1 = line.find('|');
    const std::size_t bar2 = line.find('|', bar1 + 1);
    ASSERT_TRUE(arrow != line.npos && bar2 < arrow) << "malformed line: " << line;
    const std::string result = ini.ReadString(Unescape(line.substr(0, bar1)),
                                              Unescape(line.substr(bar1 + 1, bar2 - bar1 - 1)),
                                              Unescape(line.substr(bar2 + 1, arrow - bar2 - 1)));
    EXPECT_EQ(Escape(result), Escape(Unescape(line.substr(arrow + 4)))) << line.substr(0, arrow);
  }
}

INSTANTIATE_TEST_SUITE_P(Ini, IniFixture, testing::ValuesIn(FixtureNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
