/*
 * Checks that a FileSource opens regular files alone, by their exact path or by a Windows path
 * matched as on the disc, and then reads at any offset. The fixture's temporary tree is the
 * current directory, so the tests use relative names.
 */
#include "app/posix/file_source.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <limits>
#include <string>

#include "tests/support/current_folder.h"
#include "tests/support/temp_folder.h"

namespace {

using posix::FileSource;

class FileSourceTest : public ::testing::Test {
 protected:
  FileSourceTest() {
    tree.AddFile("Resimler/Kapak.JPG", "0123456789");
    tree.AddFolder("Klasor.jpg");
    std::filesystem::create_symlink("Resimler/Kapak.JPG", tree.path() / "Link.jpg");
    std::filesystem::create_symlink("Absent.jpg", tree.path() / "Broken.jpg");
    // ASSERT macros cannot be used in a constructor, so a failure throws.
    if (::mkfifo((tree.path() / "Fifo.jpg").c_str(), 0600) != 0) throw std::runtime_error("mkfifo");
  }

  // Cuts the buffer to the count that was read, so a read at the end gives an empty string and a
  // failed one gives "error".
  std::string Read(FileSource& file, std::uint64_t offset, std::size_t count) {
    std::string out(count, '?');
    const std::optional<std::size_t> read = file.ReadAt(offset, out);
    if (!read) return "error";
    out.resize(*read);
    return out;
  }

  testsupport::TempFolder tree{"posix"};
  const testsupport::CurrentFolder inTree{tree.path()};
};

TEST_F(FileSourceTest, ReadsAFileFoundAsOnTheDiscWhereverAsked) {
  std::optional<FileSource> file = FileSource::OpenOnDisc("resimler\\KAPAK.jpg");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Path(), "Resimler/Kapak.JPG");
  EXPECT_EQ(file->Size(), 10u);
  // Reading at or past the end is no error and gives nothing. At the largest offset, adding the
  // count of 4 would wrap round to 3, which lies inside the file.
  const struct Case {
    std::uint64_t offset;
    std::size_t count;
    std::string bytes;
  } cases[] = {
      {0, 10, "0123456789"},
      {3, 4, "3456"},
      {8, 5, "89"},  // fewer at the end
      {10, 4, ""},
      {std::numeric_limits<std::uint64_t>::max(), 4, ""},
      {4, 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Read(*file, c.offset, c.count), c.bytes) << c.offset << "+" << c.count;
  }
}

TEST_F(FileSourceTest, OpensRegularFilesAlone) {
  EXPECT_TRUE(FileSource::Open("Link.jpg"));
  // A FIFO would block opening or reading; a device may act on being opened.
  for (const char* path :
       {"Absent.jpg", "Broken.jpg", "Klasor.jpg", "Fifo.jpg", "/dev/null", "/dev/zero", ""}) {
    EXPECT_FALSE(FileSource::Open(path)) << path;
    EXPECT_FALSE(FileSource::OpenOnDisc(path)) << path;
  }
}

}  // namespace
