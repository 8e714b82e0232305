// Both programs answer --help and --version, and refuse what they do not understand, as
// ordinary commands do: without a terminal, on the right output, with the right exit status.
#include <gtest/gtest.h>

#include <string>

#include "install/process.hpp"

namespace {

using install_test::Columns;
using install_test::LinesOf;
using install_test::Ran;
using install_test::RunProgram;

TEST(ProgramCommandLine, HelpAndVersionNeedNoTerminal) {
  // Standard input and output are not a terminal and TERM is not set: starting the program
  // would be refused, so an answer shows that the terminal was never touched.
  Ran help = RunProgram({TURNSTILE_BIN, "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind("Usage: turnstile", 0), 0u) << help.out;
  for (const std::string& line : LinesOf(help.out)) EXPECT_LE(Columns(line), 80u) << line;
  // The program of the build tree reads the files of the sources.
  EXPECT_NE(help.out.find("\n    " TURNSTILE_DATA_DIR "\n"), std::string::npos) << help.out;

  Ran version = RunProgram({TURNSTILE_BIN, "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "turnstile " TURNSTILE_VERSION "\n");
  EXPECT_EQ(version.err, "");
}

TEST(ProgramCommandLine, WhatIsNotUnderstoodGivesTheUsageOnStandardError) {
  struct Case {
    const char* argument;
    const char* fault;
  };
  for (const Case& c :
       {Case{"--bogus", "turnstile: unknown option '--bogus'"},
        Case{"SAMPLE.TSK", "turnstile: unexpected argument 'SAMPLE.TSK'"},
        Case{"--version=2", "turnstile: option '--version' takes no value"},
        Case{"--glyphs=odd", "turnstile: option '--glyphs' takes logic or codepage, not 'odd'"}}) {
    Ran r = RunProgram({TURNSTILE_BIN, c.argument});
    EXPECT_EQ(r.status, 2) << c.argument;
    EXPECT_EQ(r.out, "") << c.argument;
    std::vector<std::string> lines = LinesOf(r.err);
    ASSERT_GE(lines.size(), 2u) << r.err;
    EXPECT_EQ(lines[0], c.fault);
    EXPECT_EQ(lines[1].rfind("Usage: turnstile", 0), 0u) << r.err;
  }
}

TEST(ProgramCommandLine, AGlyphSettingThatIsNotUnderstoodIsRefusedBeforeTheTerminal) {
  install_test::RunOptions options;
  options.environment.push_back("TURNSTILE_GLYPHS=fancy");
  Ran r = RunProgram({TURNSTILE_BIN}, options);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "turnstile: TURNSTILE_GLYPHS=fancy is not understood: use logic or codepage\n");
  // The option wins: the setting is not looked at, and the start fails only for the terminal.
  r = RunProgram({TURNSTILE_BIN, "--glyphs=logic"}, options);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.find("TURNSTILE_GLYPHS"), std::string::npos) << r.err;
}

TEST(ProgramCommandLine, AHelpThatCannotBeWrittenIsAFailure) {
  install_test::RunOptions options;
  options.outputTo = "/dev/full";
  Ran r = RunProgram({TURNSTILE_BIN, "--help"}, options);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("turnstile: "), std::string::npos) << r.err;
}

TEST(TeacherCommandLine, HelpFitsEightyColumnsAndVersion) {
  Ran help = RunProgram({TURNSTILE_TEACHER_BIN, "--help"});
  EXPECT_EQ(help.status, 0);
  std::vector<std::string> lines = LinesOf(help.out);
  EXPECT_GT(lines.size(), 20u);
  for (const std::string& line : lines) EXPECT_LE(Columns(line), 80u) << line;

  Ran version = RunProgram({TURNSTILE_TEACHER_BIN, "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "turnstile-teacher " TURNSTILE_VERSION "\n");
}

}  // namespace
