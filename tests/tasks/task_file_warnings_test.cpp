// Task files a student cannot choose by name, and task files the program reads in another
// encoding than they were written in.
#include "tasks/task_file_warnings.hpp"

#include <gtest/gtest.h>

#include <string>

#include "harness/session.hpp"

namespace {

using tasks::EncodingFault;
using tasks::NameFault;

TEST(TaskFileName, WhatTheNamePromptCanReach) {
  struct Case {
    std::string name;  // UTF-8, as on disk
    NameFault fault;
    char32_t character;
  };
  const Case cases[] = {
      {"WEEKC.TSK", NameFault::kNone, 0},
      {"week.tsk", NameFault::kNone, 0},
      {"Logik(a),b&c=d[e]:f.TXT", NameFault::kNone, 0},
      {"ÅÉ.TSK", NameFault::kNone, 0},   // the keys of a Unicode keyboard give Å and É
      {"éte.TSK", NameFault::kNone, 0},  // found when "Éte" is typed, in another case
      {"WEEK1.TSK", NameFault::kCannotType, U'1'},
      {"LÄRM.TSK", NameFault::kCannotType, U'Ä'},  // no key gives Ä or ä
      {"WEEK C.TSK", NameFault::kCannotType, U' '},
      {"week-c.tsk", NameFault::kCannotType, U'-'},
      {"week_c.tsk", NameFault::kCannotType, U'_'},
      {"a\\b.TSK", NameFault::kCannotType, U'\\'},  // typed, but the program takes no such name
      {"WEEKC", NameFault::kNoDot, 0},
      {std::string(77, 'A') + ".TSK", NameFault::kTooLong, 0},
      {"WEEK€.TSK", NameFault::kNotCodePage, U'€'},
      {"caf\xE9.TSK", NameFault::kNotCodePage, U'\u00E9'},  // Latin-1, not UTF-8
      {"A\x01.TSK", NameFault::kNotCodePage, U'\x01'},
  };
  for (const Case& c : cases) {
    const tasks::NameCheck check = tasks::CheckTaskFileName(c.name);
    EXPECT_EQ(check.fault, c.fault) << c.name;
    EXPECT_EQ(check.character, c.character) << c.name;
  }
  EXPECT_EQ(tasks::CheckTaskFileName(std::string(76, 'A') + ".TSK").fault, NameFault::kNone);
}

TEST(TaskFileEncoding, WarnsWhereTheProgramReadsOtherCharacters) {
  struct Case {
    const char* what;
    std::string bytes;
    EncodingFault fault;
    int line;
    std::string shown;  // as the program shows the line
  };
  const Case cases[] = {
      {"ASCII", "Tasks\n1 A&B\n", EncodingFault::kNone, 0, ""},
      {"UTF-8 with the notation", "Übungen\n1 A├A\n", EncodingFault::kNone, 0, ""},
      {"code page", harness::Cp("Übungen\n1 A├A\n"), EncodingFault::kNone, 0, ""},
      // "1 A├¬B" in the code page is the UTF-8 of "1 Aê B": only the notation's bytes, so it is
      // the code page file it seems.
      {"code page that is UTF-8 by chance", harness::Cp("1 A├¬B /3\n"), EncodingFault::kNone, 0,
       ""},
      {"UTF-8 without a symbol", "Tasks\r\nÜbungen für morgen\r\n1 A&B\r\n",
       EncodingFault::kUtf8WithoutSymbols, 2, "├£bungen f├╝r morgen"},
      {"UTF-8 broken on line 2", "1 A├A\n2 caf\xE9\n", EncodingFault::kBrokenUtf8, 2, ""},
  };
  for (const Case& c : cases) {
    const tasks::EncodingCheck check =
        tasks::CheckTaskFileEncoding(c.bytes, cp437::ReadAsCodePage(c.bytes));
    EXPECT_EQ(check.fault, c.fault) << c.what;
    EXPECT_EQ(check.line, c.line) << c.what;
    EXPECT_EQ(check.shown, c.shown) << c.what;
  }
}

}  // namespace
