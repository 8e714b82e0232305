#include "console/record_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "console/errors.hpp"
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
  CreateRecordFile("R.ABI", "....", 600);  // more than one chunk of records
  EXPECT_EQ(std::filesystem::file_size(folder_ / "R.ABI"), 2400u);
  RecordFile file = OpenRecordFile("R.ABI", 4);
  WriteRecord(file, 513, "abcd");
  WriteRecord(file, 0, "wxyz");
  EXPECT_EQ(ReadRecord(file, 513), "abcd");
  EXPECT_EQ(ReadRecord(file, 512), "....");
  EXPECT_EQ(ReadRecord(file, 514), "....");
  EXPECT_EQ(ReadRecord(file, 0), "wxyz");
  CloseRecordFile(file);
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile("R.ABI", bytes));
  EXPECT_EQ(bytes.substr(513 * 4, 4), "abcd");
}

TEST_F(RecordFileTest, FailuresRaiseIoErrors) {
  EXPECT_THROW(OpenRecordFile("MISSING.ABI", 4), IoError);
  CreateRecordFile("R.ABI", "....", 2);
  RecordFile file = OpenRecordFile("R.ABI", 4);
  EXPECT_THROW(ReadRecord(file, 2), IoError);
  EXPECT_THROW(ReadRecord(file, -1), IoError);
  std::filesystem::create_directory(folder_ / "DIR.ABI");
  EXPECT_THROW(CreateRecordFile("DIR.ABI", "....", 2), IoError);
}

}  // namespace
