// Scripted sessions: the whole program run in-process on the memory back end.
//
// A session owns a fresh temporary folder holding the files the test gives it (by default the
// test message file, whose message n reads "[Mn]", and a test help file). Run() starts the
// program there and feeds it the keys of a script in the key notation; when the script runs
// out the program is ended cleanly. The test then reads the screen model, the beeps and the
// files written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/message_numbers.hpp"
#include "base/text.hpp"
#include "console/screen.hpp"
#include "session/session.hpp"

namespace msg {

/// Message numbers in test failures, as the number the message file writes.
inline std::ostream& operator<<(std::ostream& out, Number n) {
  return out << Value(n);
}

}  // namespace msg

namespace harness {

/// A UTF-8 text (with the notation's symbols) as CP437 bytes.
std::string Cp(std::string_view utf8);
/// A UTF-8 text as a text of the program.
base::Text<255> T(std::string_view utf8);
/// CP437 bytes as UTF-8, for readable assertions.
std::string Utf8(std::string_view cp437);
template <int N>
std::string Utf8(const base::Text<N>& t) {
  return Utf8(std::string_view(reinterpret_cast<const char*>(t.Data()), t.Length()));
}

/// The message file of the tests: every message n reads "[Mn]".
std::string TestMessageFile();
/// A help file of the given number of pages: page p starts with "== Page p ==" and has the
/// lines "page p line 2" to "page p line k".
std::string TestHelpFile(int pages = 6, int linesPerPage = 3);
/// The text of message n in the test message file.
std::string M(msg::Number n);

/// Keys past the title screen and the first help page.
inline const std::string kStart = "x<Esc>";
/// From the start: a new results file "ann.RES" made from "tasks.TSK" for the student Ann.
inline const std::string kNewFile = kStart + "ann<Enter>tasks<Enter>Ann<Enter>";
/// From the start: the results file "ann.RES" named again.
inline const std::string kReadBack = kStart + "ann<Enter>";

/// Text typed or pasted into the terminal (UTF-8) as the key notation of the keys the terminal
/// reads for it: the symbols of the notation as the keys that give them (console's
/// KeyOfTypedSymbol), other characters as their code page bytes.
std::string Typed(std::string_view utf8);

/// The keys n times over.
std::string Repeat(const std::string& keys, int n);
/// In the task list: the task on line `line` (line 0 is the student's own goal), chosen.
std::string Task(int line);
/// At the command prompt: the rule at a position of the rule menu, chosen with Enter.
std::string Rule(int position);

/// A results file as the program writes it: the lines (UTF-8) and their checksum line, in CP437.
std::string Signed(const std::vector<std::string>& lines);

/// A file for a session: its name and its contents in UTF-8 (written in CP437).
struct File {
  std::string name;
  std::string utf8;
};

class Session {
 public:
  /// Files in addition to the defaults; a file named like a default replaces it.
  explicit Session(std::vector<File> files = {}, bool withDefaultFiles = true);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  /// Starts the program afresh in the session's folder and feeds it the keys.
  void Run(std::string_view keys);
  /// Like Run, but once the keys have run out the program is ended by the signal (SIGTERM,
  /// SIGHUP, SIGINT) as the terminal would deliver it.
  void RunUntilSignal(std::string_view keys, int signal);
  /// The search nodes after which the prover gives up in the runs that follow (0: its own
  /// budget), so that a session reaches the budget in a few nodes.
  void SetProverBudget(std::int64_t nodes) { proverBudget_ = nodes; }
  /// Whether the runs that follow give their hints by the shortest proofs (--hints=exact).
  void SetExactHints(bool exact) { exactHints_ = exact; }

  /// The program's state as the last run left it.
  session::Session& State() { return *state_; }
  const session::Session& State() const { return *state_; }

  /// Whether the program ended by itself (rather than by running out of keys).
  bool Ended() const { return ended_; }
  int ExitCode() const { return exitCode_; }
  /// The text of a run-time error that ended the program, empty if none.
  const std::string& RunTimeError() const { return runTimeError_; }
  int Beeps() const { return beeps_; }
  /// Keys the program read before the script ran out or it ended.
  int KeysRead() const { return keysRead_; }

  /// Row y (1-25) as UTF-8, trailing blanks removed.
  std::string Row(int y) const;
  /// Row y as UTF-8 with every column.
  std::string FullRow(int y) const;
  /// Columns x1..x2 of row y as UTF-8.
  std::string Cells(int x1, int x2, int y) const;
  /// The whole screen, one row per line, for failure messages.
  std::string Dump() const;
  const console::Cell& CellAt(int x, int y) const;
  /// Background digits of row y from column x1 to x2.
  std::string Backgrounds(int y, int x1 = 1, int x2 = 80) const;
  /// Foreground colours of row y as hex digits (blink not shown).
  std::string Foregrounds(int y, int x1 = 1, int x2 = 80) const;
  int CursorX() const;
  int CursorY() const;
  int ScreenColumns() const;

  /// Writes (or replaces) a file of the folder, UTF-8 converted to CP437.
  void PutFile(const std::string& name, std::string_view utf8);
  void PutRawFile(const std::string& name, std::string_view bytes);
  bool HasFile(const std::string& name) const;
  /// A file of the folder as UTF-8 (line ends kept), and as its bytes.
  std::string FileText(const std::string& name) const;
  std::string RawFile(const std::string& name) const;
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  bool ended_ = false;
  int exitCode_ = -1;
  std::string runTimeError_;
  int beeps_ = 0;
  int keysRead_ = 0;
  std::int64_t proverBudget_ = 0;
  bool exactHints_ = false;
  std::unique_ptr<session::Session> state_ = std::make_unique<session::Session>();
};

}  // namespace harness
