// Saving a file safely: whichever step fails, the file keeps its old contents or gets the new
// ones whole, and nothing is left beside it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "console/errors.hpp"
#include "console/file_faults.hpp"
#include "console/files.hpp"
#include "harness/session.hpp"

namespace {

using console::WriteFault;
using console::WriteStep;

class SafeWriteTest : public ::testing::Test {
 protected:
  void SetUp() override { console::SetFileFolder(session_.Folder()); }
  void TearDown() override {
    console::InjectWriteFault(std::nullopt);
    console::SetFileFolder({});
  }
  // The files of the folder apart from the message and help files of every session.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(session_.Folder())) {
      std::string n = e.path().filename().string();
      if (n != "PREDMSG.ENG" && n != "PREDHELP.eng") names.push_back(n);
    }
    return names;
  }
  harness::Session session_;
};

TEST_F(SafeWriteTest, ReplacesTheWholeFile) {
  session_.PutRawFile("a.RES", "old contents\n");
  console::WriteFileSafely("a.RES", "new\n");
  EXPECT_EQ(session_.RawFile("a.RES"), "new\n");
  EXPECT_EQ(Files(), std::vector<std::string>{"a.RES"});
}

TEST_F(SafeWriteTest, AFailureAtAnyStepKeepsTheOldFileAndLeavesNothingBehind) {
  const std::string old = "old contents, longer than the new ones\n";
  const std::string fresh = "new contents\n";
  const std::vector<WriteFault> faults = {
      {WriteStep::Create, EROFS},
      {WriteStep::Write, ENOSPC, 0},
      {WriteStep::Write, ENOSPC, 1},
      {WriteStep::Write, EIO, fresh.size() - 1},
      {WriteStep::Write, ENOSPC, fresh.size()},
      {WriteStep::Flush, EIO},
      {WriteStep::Close, EIO},
      {WriteStep::Rename, EXDEV},
  };
  for (const WriteFault& fault : faults) {
    SCOPED_TRACE(static_cast<int>(fault.step) * 1000 + static_cast<int>(fault.bytesBefore));
    session_.PutRawFile("a.RES", old);
    console::InjectWriteFault(fault);
    try {
      console::WriteFileSafely("a.RES", fresh);
      ADD_FAILURE() << "no error";
    } catch (const console::IoError& e) {
      EXPECT_EQ(e.file, "a.RES");
      EXPECT_EQ(e.reason, std::strerror(fault.error));
    }
    EXPECT_EQ(session_.RawFile("a.RES"), old);
    EXPECT_EQ(Files(), std::vector<std::string>{"a.RES"});
    // Once the fault is gone the same save goes through.
    console::InjectWriteFault(std::nullopt);
    console::WriteFileSafely("a.RES", fresh);
    EXPECT_EQ(session_.RawFile("a.RES"), fresh);
  }
}

TEST_F(SafeWriteTest, TheWritabilityCheckLeavesNothingBehind) {
  session_.PutRawFile("a.RES", "x");
  // Litter of a save that was cut short is taken away too.
  session_.PutRawFile("a.RES.new", "half");
  console::CheckCanWrite("a.RES");
  EXPECT_EQ(Files(), std::vector<std::string>{"a.RES"});
  console::InjectWriteFault(WriteFault{WriteStep::Create, EROFS});
  try {
    console::CheckCanWrite("a.RES");
    ADD_FAILURE() << "no error";
  } catch (const console::IoError& e) {
    EXPECT_EQ(e.what(), "a.RES: cannot be written: " + std::string(std::strerror(EROFS)));
  }
  EXPECT_EQ(session_.RawFile("a.RES"), "x");
}

}  // namespace
