// The student program's command line: what each form of it asks for, and the texts it answers
// with.
#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using app::CommandAction;

// The number of characters of a UTF-8 line, as a terminal shows them.
size_t Columns(const std::string& line) {
  // UTF-8 continuation bytes have the form 10xxxxxx, so masking with 0xC0 gives 0x80 for them and
  // for no other byte. Counting the rest counts characters: "├" is three bytes (E2 94 9C) and adds
  // 1.
  size_t n = 0;
  for (unsigned char c : line) n += (c & 0xC0) != 0x80;
  return n;
}

// Each row goes through ReadCommandLine alone, without the environment. Faults are compared as
// whole texts, so a change of wording in the parser must be repeated here.
TEST(CommandLine, EachFormAsksForOneThing) {
  struct Case {
    std::vector<std::string_view> arguments;
    CommandAction action;
    // Empty for every action except Refuse.
    std::string fault;
  };
  const Case cases[] = {
      {{}, CommandAction::Run, ""},
      {{"--"}, CommandAction::Run, ""},
      {{"--help"}, CommandAction::ShowHelp, ""},
      {{"-h"}, CommandAction::ShowHelp, ""},
      {{"--version"}, CommandAction::ShowVersion, ""},
      {{"--version", "--help"}, CommandAction::ShowVersion, ""},  // the first one wins
      {{"--help", "--help"}, CommandAction::ShowHelp, ""},
      {{"--bogus"}, CommandAction::Refuse, "unknown option '--bogus'"},
      {{"-x"}, CommandAction::Refuse, "unknown option '-x'"},
      {{"--he"}, CommandAction::Refuse, "unknown option '--he'"},
      {{"--help=yes"}, CommandAction::Refuse, "option '--help' takes no value"},
      {{"--glyphs=logic"}, CommandAction::Run, ""},
      {{"--glyphs=logic", "--help"}, CommandAction::ShowHelp, ""},
      {{"--glyphs"},
       CommandAction::Refuse,
       "option '--glyphs' needs a value: --glyphs=logic or --glyphs=codepage"},
      {{"--glyphs="}, CommandAction::Refuse, "option '--glyphs' takes logic or codepage, not ''"},
      {{"--glyphs=Logic"},
       CommandAction::Refuse,
       "option '--glyphs' takes logic or codepage, not 'Logic'"},
      {{"--glyph=logic"}, CommandAction::Refuse, "unknown option '--glyph=logic'"},
      {{"SAMPLE.TSK"}, CommandAction::Refuse, "unexpected argument 'SAMPLE.TSK'"},
      {{"-"}, CommandAction::Refuse, "unexpected argument '-'"},
      {{""}, CommandAction::Refuse, "unexpected argument ''"},
      {{"--", "--help"}, CommandAction::Refuse, "unexpected argument '--help'"},
      // A fault anywhere refuses the whole line, even after --help.
      {{"--help", "--bogus"}, CommandAction::Refuse, "unknown option '--bogus'"},
  };
  for (const Case& c : cases) {
    std::string shown;
    // The brackets keep an empty argument visible in a failure message: {""} shows as "[]", while
    // no arguments at all show as nothing.
    for (std::string_view a : c.arguments) shown += "[" + std::string(a) + "]";
    app::CommandLine line = app::ReadCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action) << shown;
    EXPECT_EQ(line.fault, c.fault) << shown;
  }
}

// ChooseGlyphs gets the parsed line and the environment's value, and answers through two output
// parameters besides its result. An option given on the line settles the matter before the
// environment is judged, so "nonsense" there does no harm next to --glyphs=logic.
TEST(CommandLine, TheOptionWinsOverTheEnvironmentForTheGlyphs) {
  using cp437::Glyphs;
  struct Case {
    std::vector<std::string_view> arguments;
    // nullptr stands for a variable that is not set; an empty value must lead to the same default.
    const char* environment;
    bool ok;
    Glyphs glyphs;
  };
  const Case cases[] = {
      {{}, nullptr, true, Glyphs::kCodePage},
      {{}, "", true, Glyphs::kCodePage},
      {{}, "logic", true, Glyphs::kLogic},
      {{}, "codepage", true, Glyphs::kCodePage},
      {{"--glyphs=logic"}, nullptr, true, Glyphs::kLogic},
      {{"--glyphs=codepage"}, "logic", true, Glyphs::kCodePage},
      {{"--glyphs=codepage", "--glyphs=logic"}, nullptr, true, Glyphs::kLogic},  // the last
      {{"--glyphs=logic"}, "nonsense", true, Glyphs::kLogic},
      {{}, "nonsense", false, Glyphs::kCodePage},
  };
  for (const Case& c : cases) {
    const std::string shown = c.environment ? c.environment : "(unset)";
    // Starts as the opposite of the default, so the rows that expect kCodePage fail if
    // ChooseGlyphs leaves its output untouched. That includes the "nonsense" row: a refused value
    // still has to set the default.
    Glyphs glyphs = Glyphs::kLogic;
    std::string fault;
    EXPECT_EQ(app::ChooseGlyphs(app::ReadCommandLine(c.arguments), c.environment, glyphs, fault),
              c.ok)
        << shown;
    EXPECT_EQ(glyphs, c.glyphs) << shown;
    // A fault text and a false result must come together; neither may appear alone.
    EXPECT_EQ(fault.empty(), c.ok) << shown;
  }
  std::string fault;
  // Left unset because only the fault text is looked at below. The value "Logic" is refused for
  // its capital letter, just as --glyphs=Logic is on the command line.
  Glyphs glyphs;
  app::ChooseGlyphs(app::ReadCommandLine({}), "Logic", glyphs, fault);
  EXPECT_EQ(fault, "TURNSTILE_GLYPHS=Logic is not understood: use logic or codepage");
}

// The same order of precedence as for the glyphs: the option, then the environment, then the
// default. With --hints=default the option even takes back an "exact" from the environment.
TEST(CommandLine, TheHintsAreExactOnlyWhenAskedFor) {
  using app::HintSearch;
  struct Case {
    std::vector<std::string_view> arguments;
    const char* environment;
    bool ok;
    HintSearch hints;
  };
  const Case cases[] = {
      {{}, nullptr, true, HintSearch::kDefault},
      {{}, "exact", true, HintSearch::kExact},
      {{"--hints=exact"}, nullptr, true, HintSearch::kExact},
      {{"--hints=default"}, "exact", true, HintSearch::kDefault},
      {{}, "fast", false, HintSearch::kDefault},
  };
  for (const Case& c : cases) {
    // Starts at kExact so that a row expecting kDefault shows that the value was really written,
    // also when the environment's word is refused.
    HintSearch hints = HintSearch::kExact;
    std::string fault;
    EXPECT_EQ(app::ChooseHints(app::ReadCommandLine(c.arguments), c.environment, hints, fault),
              c.ok);
    EXPECT_EQ(hints, c.hints);
  }
  // Faults in the option itself are found by ReadCommandLine already, before ChooseHints is
  // called.
  EXPECT_EQ(app::ReadCommandLine({"--hints"}).fault,
            "option '--hints' needs a value: --hints=exact or --hints=default");
  EXPECT_EQ(app::ReadCommandLine({"--hints=fast"}).fault,
            "option '--hints' takes exact or default, not 'fast'");
  std::string fault;
  HintSearch hints;
  app::ChooseHints(app::ReadCommandLine({}), "Exact", hints, fault);
  EXPECT_EQ(fault, "TURNSTILE_HINTS=Exact is not understood: use exact or default");
}

TEST(CommandLine, TheHelpFitsTheTerminalAndSaysWhereFilesAre) {
  std::string help = app::HelpText("/usr/share/turnstile");
  std::istringstream in(help);
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    // The limit is on columns, not bytes, since a line with characters outside ASCII is longer in
    // bytes than it looks.
    EXPECT_LE(Columns(line), 80u) << line;
  }
  EXPECT_GT(lines, 10);
  // rfind with position 0 can match only at the very start, so this tests a prefix without
  // searching the whole text.
  EXPECT_EQ(help.rfind("Usage: turnstile", 0), 0u);
  // The line breaks on both sides make sure the folder stands alone on its line, indented by four
  // blanks.
  EXPECT_NE(help.find("\n    /usr/share/turnstile\n"), std::string::npos) << help;
  for (const char* name : {"PREDMSG.ENG", "PREDHELP.eng", "SAMPLE.TSK", "--version",
                           "--glyphs=logic", "TURNSTILE_GLYPHS"})
    EXPECT_NE(help.find(name), std::string::npos) << name;
  // An empty folder name means that none was found, and the help must say so instead of printing a
  // blank path.
  EXPECT_NE(app::HelpText("").find("no data folder was found"), std::string::npos);
}

TEST(CommandLine, VersionAndUsage) {
  EXPECT_EQ(app::VersionText(), "turnstile " + std::string(app::Version()) + "\n");
  // Only the presence of a dot is required, so a new version number needs no change here.
  EXPECT_NE(app::Version().find('.'), std::string_view::npos);
  EXPECT_EQ(app::UsageText().rfind("Usage: turnstile", 0), 0u);
}

}  // namespace
