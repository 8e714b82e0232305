// Where the shipped message and help files are read from: the program's folder first, then the
// one data folder of the installation or the build tree the program belongs to.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "console/files.hpp"
#include "harness/session.hpp"
#include "harness/temporary_folder.hpp"

namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { root_ = harness::MakeTemporaryFolder("turnstile-data"); }
  void TearDown() override {
    console::SetDataFolder({});
    console::SetFileFolder({});
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // A file below the root, with its folders.
  fs::path Put(const std::string& relative, const std::string& contents = "x") {
    fs::path p = root_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << contents;
    return p;
  }
  fs::path Folder(const std::string& relative) {
    fs::create_directories(root_ / relative);
    return root_ / relative;
  }
  fs::path root_;
};

TEST_F(DataFolderTest, OneFolderIsChosenByWhereTheProgramIs) {
  Put("build/turnstile");
  Put("src/data/PREDMSG.ENG");
  Put("usr/bin/turnstile");
  Folder("usr/share/turnstile");
  Put("moved/bin/turnstile");
  Folder("moved/share/turnstile");
  Put("bare/bin/turnstile");  // an installation without its data folder
  Folder("configured/share/turnstile");
  console::DataFolderPlaces places;
  places.buildPrograms = root_ / "build";
  places.buildData = root_ / "src/data";
  places.besidePrograms = "../share/turnstile";
  places.configured = root_ / "configured/share/turnstile";

  struct Case {
    std::string program;
    fs::path expected;
  };
  const Case cases[] = {
      {"build/turnstile", root_ / "src/data"},
      {"usr/bin/turnstile", root_ / "usr/share/turnstile"},
      {"moved/bin/turnstile", root_ / "moved/share/turnstile"},
      {"bare/bin/turnstile", root_ / "configured/share/turnstile"},
      {"", root_ / "configured/share/turnstile"},  // /proc gave no answer
  };
  for (const Case& c : cases) {
    places.executable = c.program.empty() ? fs::path() : root_ / c.program;
    EXPECT_EQ(console::FindDataFolder(places), c.expected) << c.program;
  }

  // Without the configured folder an installation without data has none.
  places.executable = root_ / "bare/bin/turnstile";
  places.configured = root_ / "nowhere";
  EXPECT_EQ(console::FindDataFolder(places), fs::path());
  // The build tree's programs read the build's data even when an installation is configured.
  places.configured = root_ / "configured/share/turnstile";
  places.executable = root_ / "build/turnstile";
  places.besidePrograms = "../configured/share/turnstile";
  EXPECT_EQ(console::FindDataFolder(places), root_ / "src/data");
}

TEST_F(DataFolderTest, TheProgramsFolderComesFirstThenTheDataFolder) {
  fs::path own = Folder("work");
  fs::path data = Folder("share");
  console::SetFileFolder(own);
  // Without a data folder every file is the folder's own.
  EXPECT_EQ(console::ShippedFilePath("PREDMSG.ENG"), own / "PREDMSG.ENG");

  console::SetDataFolder(data);
  Put("share/PREDMSG.ENG", "shipped");
  Put("share/PREDHELP.eng", "shipped help");
  Put("work/PREDHELP.eng", "the teacher's help");
  EXPECT_EQ(console::ShippedFilePath("PREDMSG.ENG"), data / "PREDMSG.ENG");
  EXPECT_EQ(console::ShippedFilePath("PREDHELP.eng"), own / "PREDHELP.eng");
  // A file that is nowhere is reported where it was looked for first.
  EXPECT_EQ(console::ShippedFilePath("OTHER.ENG"), own / "OTHER.ENG");
  // An entry of the folder that cannot be read is still the folder's own: its fault is shown,
  // not passed over for the shipped file.
  fs::create_directory(own / "PREDMSG.ENG");
  EXPECT_EQ(console::ShippedFilePath("PREDMSG.ENG"), own / "PREDMSG.ENG");
}

TEST_F(DataFolderTest, ASessionTakesTheShippedFilesItsFolderLacks) {
  Put("share/PREDMSG.ENG", harness::Cp(harness::TestMessageFile()));
  Put("share/PREDHELP.eng", harness::Cp(harness::TestHelpFile()));
  console::SetDataFolder(root_ / "share");
  {
    harness::Session s({}, false);
    s.Run("x");
    ASSERT_FALSE(s.Ended()) << s.RunTimeError();
    EXPECT_EQ(s.Cells(16, 27, 11), "== Page 1 ==");
  }
  // The folder's own help file wins.
  harness::Session own({harness::File{"PREDHELP.eng", "== Own help\n"}}, false);
  own.Run("x");
  ASSERT_FALSE(own.Ended()) << own.RunTimeError();
  EXPECT_EQ(own.Cells(16, 26, 11), "== Own help");
}

}  // namespace
