#include "console/record_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/errors.hpp"
#include "console/file_faults.hpp"
#include "console/files.hpp"

namespace {

using namespace console;

class RecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("turnstile-records-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    SetFileFolder(folder_);
  }
  void TearDown() override {
    SetFileFolder({});
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_;
};

TEST_F(RecordFileTest, RecordsAreReadAndWrittenInPlace) {
  RecordFile file = CreateScratchRecordFile("R.ABI", "....", 600);  // more than one chunk
  WriteRecord(file, 513, "abcd");
  WriteRecord(file, 0, "wxyz");
  EXPECT_EQ(ReadRecord(file, 513), "abcd");
  EXPECT_EQ(ReadRecord(file, 512), "....");
  EXPECT_EQ(ReadRecord(file, 514), "....");
  EXPECT_EQ(ReadRecord(file, 599), "....");
  EXPECT_EQ(ReadRecord(file, 0), "wxyz");
  CloseRecordFile(file);
}

// The scratch file is never under a name of the folder, so nothing of it outlives the program,
// however it ends, and a file of the same name is no business of it; also on a file system that
// makes no unnamed files.
TEST_F(RecordFileTest, AScratchFileHasNoNameInTheFolder) {
  for (bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed);
    AllowUnnamedFiles(unnamed);
    std::filesystem::create_symlink(folder_ / "elsewhere", folder_ / "R.ABI");
    RecordFile file = CreateScratchRecordFile("R.ABI", "....", 2);
    WriteRecord(file, 1, "abcd");
    EXPECT_EQ(ReadRecord(file, 1), "abcd");
    EXPECT_THROW(ReadRecord(file, 2), IoError);
    EXPECT_THROW(ReadRecord(file, -1), IoError);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder_))
      names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"R.ABI"});
    EXPECT_FALSE(std::filesystem::exists(folder_ / "elsewhere"));
    std::filesystem::remove(folder_ / "R.ABI");
  }
  AllowUnnamedFiles(true);
}

TEST_F(RecordFileTest, AFolderThatTakesNoFilesRaisesAnIoError) {
  SetFileFolder(folder_ / "missing");
  EXPECT_THROW(CreateScratchRecordFile("R.ABI", "....", 2), IoError);
}

}  // namespace
