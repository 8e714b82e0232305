// Saving a file safely: whichever step fails, the file keeps its old contents or gets the new
// ones whole, and nothing is left beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "console/errors.hpp"
#include "console/file_faults.hpp"
#include "console/files.hpp"
#include "harness/session.hpp"
#include "harness/spooler.hpp"

namespace {

using console::WriteFault;
using console::WriteStep;

// Every test runs twice: with the unnamed files of file systems that make them, and as on one
// that does not (the new file made under NAME.new).
class SafeWriteTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    console::SetFileFolder(session_.Folder());
    console::AllowUnnamedFiles(GetParam());
  }
  void TearDown() override {
    console::InjectWriteFault(std::nullopt);
    console::AllowUnnamedFiles(true);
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

TEST_P(SafeWriteTest, ReplacesTheWholeFile) {
  session_.PutRawFile("a.RES", "old contents\n");
  console::WriteFileSafely("a.RES", "new\n");
  EXPECT_EQ(session_.RawFile("a.RES"), "new\n");
  EXPECT_EQ(Files(), std::vector<std::string>{"a.RES"});
}

TEST_P(SafeWriteTest, AFailureAtAnyStepKeepsTheOldFileAndLeavesNothingBehind) {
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
  // A folder that cannot be flushed is reported, with the new contents in place.
  console::InjectWriteFault(WriteFault{WriteStep::FlushFolder, EIO});
  EXPECT_THROW(console::WriteFileSafely("a.RES", "flushed?\n"), console::IoError);
  EXPECT_EQ(session_.RawFile("a.RES"), "flushed?\n");
  EXPECT_EQ(Files(), std::vector<std::string>{"a.RES"});
}

// Links planted under the name a save writes first, under the file's own name, and files left
// there by a save that was cut short: no write goes through a link, and what was beside the
// file is gone afterwards.
TEST_P(SafeWriteTest, NoWriteGoesThroughALink) {
  namespace fs = std::filesystem;
  const fs::path victim =
      session_.Folder().parent_path() / (session_.Folder().filename().string() + "-victim");
  struct Case {
    const char* planted;
    void (*write)(const fs::path& folder);
  };
  const Case cases[] = {
      {"a.RES.new", [](const fs::path&) { console::WriteFileSafely("a.RES", "new\n"); }},
      {"a.RES.new", [](const fs::path&) { console::CheckCanWrite("a.RES"); }},
      {"a.RES", [](const fs::path&) { console::WriteFileSafely("a.RES", "new\n"); }},
      {"a.RES", [](const fs::path&) { console::CreateEmptyFile("a.RES"); }},
      {"T.TSK.new",
       [](const fs::path& folder) { console::WriteFileSafelyAt(folder / "T.TSK", "new\n"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.planted);
    for (const auto& e : fs::directory_iterator(session_.Folder()))
      if (e.path().filename() != "PREDMSG.ENG" && e.path().filename() != "PREDHELP.eng")
        fs::remove(e.path());
    harness::WriteBytes(victim, "victim\n");
    ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
    fs::create_symlink(victim, session_.Folder() / c.planted);
    bool refused = false;
    try {
      c.write(session_.Folder());
    } catch (const console::IoError& e) {
      // Only the empty results file a start makes refuses a link under its own name: it is
      // made new, never replaced.
      EXPECT_EQ(std::string(c.planted), "a.RES") << e.what();
      refused = true;
    }
    EXPECT_EQ(harness::ReadBytes(victim), "victim\n");
    EXPECT_EQ(fs::status(victim).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    for (const auto& e : fs::directory_iterator(session_.Folder())) {
      EXPECT_FALSE(e.path().extension() == ".new") << e.path();
      EXPECT_TRUE(refused || fs::is_regular_file(fs::symlink_status(e))) << e.path();
    }
  }
  fs::remove(victim);
}

TEST_P(SafeWriteTest, AReplacedFileKeepsItsPermissionsAndANewOneGetsTheUsual) {
  namespace fs = std::filesystem;
  session_.PutRawFile("a.PRF", "old");
  ASSERT_EQ(::chmod((session_.Folder() / "a.PRF").c_str(), 0640), 0);
  console::WriteFileSafely("a.PRF", "new");
  EXPECT_EQ(fs::status(session_.Folder() / "a.PRF").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const mode_t mask = ::umask(022);
  console::WriteFileSafely("b.PRF", "new");
  ::umask(mask);
  EXPECT_EQ(fs::status(session_.Folder() / "b.PRF").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
}

TEST_P(SafeWriteTest, AFolderInTheWayIsNamedAndLeftAlone) {
  namespace fs = std::filesystem;
  session_.PutRawFile("a.PLT", "old");
  fs::create_directory(session_.Folder() / "a.PLT.new");
  try {
    console::WriteFileSafely("a.PLT", "new");
    ADD_FAILURE() << "no error";
  } catch (const console::IoError& e) {
    EXPECT_EQ(e.what(), std::string("a.PLT: a.PLT.new is in the way: it is a folder"));
  }
  EXPECT_THROW(console::CheckCanWrite("a.PLT"), console::IoError);
  EXPECT_EQ(session_.RawFile("a.PLT"), "old");
  EXPECT_TRUE(fs::is_directory(session_.Folder() / "a.PLT.new"));
}

TEST_P(SafeWriteTest, TheWritabilityCheckLeavesNothingBehind) {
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

INSTANTIATE_TEST_SUITE_P(FileSystems, SafeWriteTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "UnnamedFiles" : "NamedFiles";
                         });

}  // namespace
