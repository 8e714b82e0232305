// Reading a whole file: only a regular file is read, up to a bound, and nothing ever waits on a
// named pipe or a device.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "console/files.hpp"
#include "harness/spooler.hpp"
#include "harness/temporary_folder.hpp"

namespace {

namespace fs = std::filesystem;
using console::ReadFault;

// Gives a test its own temporary folder, against which the console functions resolve plain names
// such as a.TSK.
class SafeReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = harness::MakeTemporaryFolder("turnstile-read");
    console::SetFileFolder(folder_);
  }
  void TearDown() override {
    console::SetFileFolder({});
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  fs::path folder_;
};

TEST_F(SafeReadTest, OnlyARegularFileWithinTheBoundIsRead) {
  harness::WriteBytes(folder_ / "a.TSK", "1 A\n");
  fs::create_symlink("a.TSK", folder_ / "link.TSK");
  // One byte more than the bound of 1024 used in the loop.
  harness::WriteBytes(folder_ / "big.TSK", std::string(1025, 'x'));
  // No one writes to this pipe, so a plain blocking open for reading would hang the test.
  ASSERT_EQ(::mkfifo((folder_ / "pipe.TSK").c_str(), 0600), 0);
  fs::create_directory(folder_ / "folder.TSK");
  struct Case {
    std::string name;
    ReadFault fault;
    std::string explanation;
  };
  const Case cases[] = {
      {"a.TSK", ReadFault::kNone, ""},
      {"link.TSK", ReadFault::kNone, ""},  // a link is read through: only writes never follow one
      {"big.TSK", ReadFault::kTooLarge, "is larger than 1024 bytes"},
      {"pipe.TSK", ReadFault::kNotAFile, "is a named pipe"},
      {"folder.TSK", ReadFault::kNotAFile, "is a folder"},
      {"missing.TSK", ReadFault::kCannotOpen, "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const console::FileRead read = console::ReadRegularFile(c.name, 1024);
    EXPECT_EQ(read.fault, c.fault);
    EXPECT_EQ(read.Explanation(), c.explanation);
    // A refused file yields no contents at all, not even the first 1024 bytes of the one that is
    // too large.
    EXPECT_EQ(read.contents, read.Ok() ? "1 A\n" : "");
    // These two calls are given no bound, so the file of 1025 bytes passes them; the pipe, the
    // folder and the missing file still fail.
    EXPECT_EQ(console::FileCanBeOpened(c.name), read.Ok() || c.fault == ReadFault::kTooLarge);
    std::string contents;
    EXPECT_EQ(console::ReadWholeFile(c.name, contents),
              read.Ok() || c.fault == ReadFault::kTooLarge);
  }
  // Reading this device would not come to an end, so it has to be refused by its kind and not by
  // its size.
  const console::FileRead device = console::ReadRegularFileAt("/dev/zero");
  EXPECT_EQ(device.fault, ReadFault::kNotAFile);
  EXPECT_EQ(device.Explanation(), "is a device");
  // The bound is inclusive: 1025 bytes fit a limit of 1025.
  EXPECT_EQ(console::ReadRegularFile("big.TSK", 1025).contents.size(), 1025u);
}

}  // namespace
