// The Debian package made by "cpack -G DEB" from the build: its dependencies, and its programs
// run from a scratch root it was unpacked into with "dpkg -x".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "install/process.hpp"

namespace {

namespace fs = std::filesystem;
using install_test::LinesOf;
using install_test::Ran;
using install_test::RunProgram;
using install_test::ScratchFolder;

TEST(DebianPackage, UnpackedItChecksTheSampleTasksAndFindsItsData) {
  ScratchFolder scratch;
  Ran made = RunProgram({TURNSTILE_CPACK, "-G", "DEB", "--config",
                         TURNSTILE_BUILD_DIR "/CPackConfig.cmake", "-B",
                         (scratch.Path() / "out").string()});
  ASSERT_EQ(made.status, 0) << made.out << made.err;
  fs::path deb;
  for (const fs::directory_entry& e : fs::directory_iterator(scratch.Path() / "out"))
    if (e.path().extension() == ".deb") deb = e.path();
  ASSERT_FALSE(deb.empty()) << made.out;
  EXPECT_EQ(deb.filename().string().rfind("turnstile_" TURNSTILE_VERSION "_", 0), 0u) << deb;

  // The terminal library the program is linked against is among the dependencies.
  Ran depends = RunProgram({"dpkg-deb", "--field", deb.string(), "Depends"});
  ASSERT_EQ(depends.status, 0) << depends.err;
  EXPECT_NE(depends.out.find("libncursesw6"), std::string::npos) << depends.out;
  EXPECT_NE(depends.out.find("libc6"), std::string::npos) << depends.out;

  const fs::path root = scratch.Path() / "root";
  Ran unpacked = RunProgram({"dpkg", "-x", deb.string(), root.string()});
  ASSERT_EQ(unpacked.status, 0) << unpacked.err;

  // Run in a folder of its own, on the sample file of the package.
  fs::create_directory(scratch.Path() / "work");
  install_test::RunOptions options;
  options.folder = scratch.Path() / "work";
  Ran check = RunProgram({(root / "usr/bin/turnstile-teacher").string(), "check",
                          (root / "usr/share/turnstile/SAMPLE.TSK").string()},
                         options);
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  EXPECT_EQ(check.err, "");
  std::vector<std::string> lines = LinesOf(check.out);
  ASSERT_GE(lines.size(), 10u) << check.out;
  EXPECT_EQ(lines[0], "encoding: code page 437");
  for (size_t i = 1; i < lines.size(); ++i)
    EXPECT_NE(lines[i].find("\tok level "), std::string::npos) << lines[i];

  Ran help = RunProgram({(root / "usr/bin/turnstile").string(), "--help"}, options);
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("\n    " + (root / "usr/share/turnstile").string() + "\n"),
            std::string::npos)
      << help.out;
  EXPECT_TRUE(fs::is_regular_file(root / "usr/share/man/man1/turnstile.1"));
}

}  // namespace
