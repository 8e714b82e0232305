// "cmake --install" of the build into a scratch prefix, as a user or a packager installs it:
// what goes where, the manual pages, and the installed program started in a folder of one's
// own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/cp437.hpp"
#include "install/process.hpp"
#include "terminal/tmux_driver.hpp"

namespace {

namespace fs = std::filesystem;
using install_test::LinesOf;
using install_test::Ran;
using install_test::RunProgram;
using install_test::ScratchFolder;
using install_test::Slurp;

const char* const kShippedFiles[] = {"PREDMSG.ENG", "PREDHELP.eng", "SAMPLE.TSK"};

class StagedInstall : public ::testing::Test {
 protected:
  // One installation for all the tests of the suite.
  static void SetUpTestSuite() {
    scratch_ = std::make_unique<ScratchFolder>();
    Ran r = RunProgram(
        {TURNSTILE_CMAKE, "--install", TURNSTILE_BUILD_DIR, "--prefix", Stage().string()});
    installed_ = r.status == 0;
    installLog_ = r.out + r.err;
  }
  static void TearDownTestSuite() { scratch_.reset(); }
  void SetUp() override { ASSERT_TRUE(installed_) << installLog_; }

  static fs::path Stage() { return scratch_->Path() / "stage"; }

  static std::unique_ptr<ScratchFolder> scratch_;
  static bool installed_;
  static std::string installLog_;
};

std::unique_ptr<ScratchFolder> StagedInstall::scratch_;
bool StagedInstall::installed_ = false;
std::string StagedInstall::installLog_;

TEST_F(StagedInstall, PutsTheProgramsDataAndManualPagesInTheirPlaces) {
  for (const char* program : {"turnstile", "turnstile-teacher"}) {
    fs::path p = Stage() / "bin" / program;
    ASSERT_TRUE(fs::is_regular_file(p)) << p;
    EXPECT_NE(fs::status(p).permissions() & fs::perms::others_exec, fs::perms::none) << p;
  }
  // The data files are the shipped ones, byte for byte.
  for (const char* name : kShippedFiles)
    EXPECT_EQ(Slurp(Stage() / "share/turnstile" / name), Slurp(fs::path(TURNSTILE_DATA_DIR) / name))
        << name;
  for (const char* page : {"turnstile.1", "turnstile-teacher.1"})
    EXPECT_TRUE(fs::is_regular_file(Stage() / "share/man/man1" / page)) << page;
  // Nothing of the build's own tools, and nothing outside these folders.
  std::vector<std::string> found;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(Stage()))
    if (!e.is_directory()) found.push_back(fs::relative(e.path(), Stage()).string());
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found,
            (std::vector<std::string>{
                "bin/turnstile", "bin/turnstile-teacher", "share/man/man1/turnstile-teacher.1",
                "share/man/man1/turnstile.1", "share/turnstile/PREDHELP.eng",
                "share/turnstile/PREDMSG.ENG", "share/turnstile/SAMPLE.TSK"}));
}

TEST_F(StagedInstall, ManualPagesRenderWithoutWarnings) {
  for (const char* page : {"turnstile.1", "turnstile-teacher.1"}) {
    const std::string path = (Stage() / "share/man/man1" / page).string();
    // The symbols have stand-ins where the character set lacks them.
    for (const char* locale : {"C.UTF-8", "C"}) {
      install_test::RunOptions options;
      options.environment = {"PATH=/usr/bin:/bin", std::string("LC_ALL=") + locale, "MANWIDTH=80"};
      Ran r = RunProgram({"man", "--warnings", "-l", path}, options);
      EXPECT_EQ(r.status, 0) << page << " " << locale;
      EXPECT_EQ(r.err, "") << page << " " << locale;
      EXPECT_NE(r.out.find("NAME"), std::string::npos) << r.out;
      EXPECT_NE(r.out.find("SEE ALSO"), std::string::npos) << r.out;
      EXPECT_NE(r.out.find(TURNSTILE_VERSION), std::string::npos) << r.out;
    }
  }
}

TEST_F(StagedInstall, TheProgramsFindTheirDataWhereverTheInstallationIsMoved) {
  auto dataFolderShown = [](const fs::path& prefix) {
    Ran r = RunProgram({(prefix / "bin/turnstile").string(), "--help"});
    EXPECT_EQ(r.status, 0);
    return r.out.find("\n    " + (prefix / "share/turnstile").string() + "\n") != std::string::npos;
  };
  EXPECT_TRUE(dataFolderShown(Stage()));
  ScratchFolder elsewhere;
  fs::copy(Stage(), elsewhere.Path() / "moved", fs::copy_options::recursive);
  EXPECT_TRUE(dataFolderShown(elsewhere.Path() / "moved"));
}

TEST_F(StagedInstall, StartedInAnEmptyFolderItShowsTheTitleAndTheHelp) {
  terminal_test::SessionOptions options;
  options.leaveOut = {std::begin(kShippedFiles), std::end(kShippedFiles)};
  terminal_test::TmuxSession t(options);
  for (const char* name : kShippedFiles) ASSERT_FALSE(t.HasFile(name)) << name;
  t.Start({(Stage() / "bin/turnstile").string()});
  ASSERT_TRUE(t.WaitForText(terminal_test::FortyColumnText("CLASSICAL PREDICATE LOGIC")))
      << t.LastScreen().Dump();
  t.SendKeys({"Space"});
  // The first help page of the installed help file, on the colour screen of 80 columns.
  std::string heading = cp437::ToUtf8(LinesOf(Slurp(Stage() / "share/turnstile/PREDHELP.eng"))[1]);
  while (!heading.empty() && (heading.back() == ' ' || heading.back() == '\r')) heading.pop_back();
  ASSERT_EQ(heading.rfind("==", 0), 0u) << heading;
  ASSERT_TRUE(t.WaitForText(std::string(15, ' ') + heading)) << t.LastScreen().Dump();
  EXPECT_TRUE(t.LastScreen().Contains(" <PgUp>  <PgDn>  <Esc>")) << t.LastScreen().Dump();
  t.SendKeys({"PageDown"});
  ASSERT_TRUE(t.WaitForText("== Formulas")) << t.LastScreen().Dump();
  // Leaving the help goes on to the results file, asked with the installed message.
  std::string prompt;
  for (const std::string& line : LinesOf(Slurp(Stage() / "share/turnstile/PREDMSG.ENG")))
    if (line.rfind("54 ", 0) == 0) prompt = cp437::ToUtf8(line.substr(3, 30));
  ASSERT_FALSE(prompt.empty());
  t.SendKeys({"Escape"});
  EXPECT_TRUE(t.WaitForText(prompt)) << prompt << "\n" << t.LastScreen().Dump();
}

}  // namespace
