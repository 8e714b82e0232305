// Finding a typed file name among the files of the program's folder whatever its letter case.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/cp437.hpp"
#include "console/files.hpp"
#include "harness/temporary_folder.hpp"

namespace {

namespace fs = std::filesystem;
using console::NameMatch;

class FindFileNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = harness::MakeTemporaryFolder("turnstile-names");
    console::SetFileFolder(folder_);
  }
  void TearDown() override {
    console::SetFileFolder({});
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  // A file under its name on disk (bytes, as the file system holds them).
  void Put(const std::string& onDisk) { std::ofstream(folder_ / onDisk) << "x"; }
  fs::path folder_;
};

TEST_F(FindFileNameTest, TakesTheOneFileThatDiffersOnlyInCase) {
  Put("SAMPLE.TSK");
  Put("WEEK.tsk");
  Put("\xC3\x9C"
      "BUNG.TSK");  // ÜBUNG.TSK in UTF-8
  fs::create_directory(folder_ / "sample.prf");
  struct Case {
    std::string typed;  // CP437
    NameMatch match;
    std::string name;  // CP437
  };
  const std::vector<Case> cases = {
      {"SAMPLE.TSK", NameMatch::kExact, "SAMPLE.TSK"},
      {"sample.TSK", NameMatch::kOtherCase, "SAMPLE.TSK"},
      {"Week.TSK", NameMatch::kOtherCase, "WEEK.tsk"},
      {cp437::FromUtf8("übung.TSK"), NameMatch::kOtherCase, cp437::FromUtf8("ÜBUNG.TSK")},
      {"sample.TS", NameMatch::kNone, "sample.TS"},
      // A folder is never a file of the program, in any case.
      {"SAMPLE.PRF", NameMatch::kNone, "SAMPLE.PRF"},
      {"sample.prf", NameMatch::kExact, "sample.prf"},
  };
  for (const Case& c : cases) {
    console::FoundName found = console::FindFileName(c.typed);
    EXPECT_EQ(found.match, c.match) << c.typed;
    EXPECT_EQ(found.name, c.name) << c.typed;
    EXPECT_TRUE(found.several.empty()) << c.typed;
  }
}

TEST_F(FindFileNameTest, NamesSeveralAndTakesNone) {
  Put("ann.RES");
  Put("Ann.res");
  Put("ANN.RES");
  console::FoundName found = console::FindFileName("aNN.Res");
  EXPECT_EQ(found.match, NameMatch::kSeveral);
  EXPECT_EQ(found.name, "");
  EXPECT_EQ(found.several, (std::vector<std::string>{"ANN.RES", "Ann.res", "ann.RES"}));
}

TEST_F(FindFileNameTest, PassesOverNamesThatAreNotCodePageText) {
  Put("ANN\xFF.RES");          // not UTF-8: no name the student types can mean it
  Put("ANN\xE2\x82\xAC.RES");  // € has no place in the code page
  Put("ANN?.RES");
  console::FoundName found = console::FindFileName("ann?.RES");
  EXPECT_EQ(found.match, NameMatch::kOtherCase);
  EXPECT_EQ(found.name, "ANN?.RES");
}

}  // namespace
