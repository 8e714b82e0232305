// Drives a real program in tmux for the terminal tests.
//
// Each TmuxSession has its own tmux server (its socket lives in the session's own temporary
// folder, so the user's tmux is never touched) with one window of a fixed size, and a fresh
// folder that starts with the shipped data files. The test starts a program there, sends keys
// by their tmux names, and waits (polling capture-pane against a deadline) until the screen
// shows what it expects. A program can run under a wrapper command line that records the
// terminal settings before and after it, its exit status and its standard error.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace terminal_test {

/// The exit status and standard output of a command run without a shell.
struct CommandResult {
  int status = -1;
  std::string out;
};
/// Runs argv[0] (looked up in PATH) with the other arguments and waits for it.
CommandResult RunCommand(const std::vector<std::string>& argv);

/// A text as the 40-column mode of the program shows it: every character followed by a blank.
std::string FortyColumnText(const std::string& ascii);

/// How long a wait may take before the test fails: generous, since CI machines are busy.
inline constexpr std::chrono::milliseconds kDeadline{15000};

/// The screen of a pane, one UTF-8 text per row, trailing blanks removed.
struct Capture {
  std::vector<std::string> rows;
  /// Row y (1-based), empty past the end.
  std::string Row(int y) const;
  bool Contains(const std::string& text) const;
  /// The rows joined by line ends, for failure messages.
  std::string Dump() const;
};

/// The colours and attributes of one cell as tmux holds them.
struct CellStyle {
  std::string glyph = " ";
  int fg = -1;  // ANSI colour 0-15, -1 for the terminal's default
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

struct SessionOptions {
  int columns = 80;
  int rows = 25;
  /// The terminal type inside the pane.
  std::string term = "screen";
  /// Shipped data files that are not copied into the folder.
  std::vector<std::string> leaveOut;
  /// More of the program's environment ("NAME=value"), after what is set anyway.
  std::vector<std::string> environment;
};

class TmuxSession {
 public:
  explicit TmuxSession(SessionOptions options = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  /// Runs the program (argv) directly in the pane, with only TERM in its environment.
  void Start(const std::vector<std::string>& argv);
  /// Runs the program under a wrapper command line that writes the terminal settings before and
  /// after it, its exit status and its standard error to files of the folder.
  void StartWrapped(const std::vector<std::string>& argv);

  /// Sends keys by their tmux names ("Escape", "Enter", "PageUp", "F10", "Up", "M-h", "a").
  void SendKeys(const std::vector<std::string>& keys);
  /// Sends text literally (UTF-8).
  void SendText(const std::string& text);
  /// Gives the window a new size, as when the user resizes the terminal.
  void Resize(int columns, int rows);

  /// The pane's screen now.
  Capture Screen() const;
  /// The screen with the colours and attributes of every cell (rows 1-based, columns 1-based).
  std::vector<std::vector<CellStyle>> Styles() const;
  /// Waits until the screen satisfies the test; false when the deadline passed. The last screen
  /// seen is kept in LastScreen() for failure messages.
  bool WaitFor(const std::function<bool(const Capture&)>& test,
               std::chrono::milliseconds deadline = kDeadline);
  /// Waits until the text appears anywhere on the screen.
  bool WaitForText(const std::string& text, std::chrono::milliseconds deadline = kDeadline);
  /// Waits until the screen has stayed the same for the quiet time (the program has finished
  /// drawing), keeping it in LastScreen(); false when the deadline passed.
  bool WaitUntilSettled(std::chrono::milliseconds quiet = std::chrono::milliseconds{200},
                        std::chrono::milliseconds deadline = kDeadline);
  const Capture& LastScreen() const { return last_; }

  /// A tmux format of the pane, such as "#{cursor_x}" or "#{alternate_on}".
  std::string Format(const std::string& format) const;
  /// Waits until the program started by Start has ended; false when the deadline passed.
  bool WaitUntilEnded(std::chrono::milliseconds deadline = kDeadline);
  /// The exit status of a program started by Start that has ended (a signal gives 128 + its
  /// number).
  int ExitStatus() const;

  /// Waits until the wrapper of StartWrapped has finished; false when the deadline passed.
  bool WaitUntilWrapperDone(std::chrono::milliseconds deadline = kDeadline);
  /// What the wrapper recorded: "stty -g" before and after, the program's exit status as the
  /// shell reports it (128 + n for signal n), and its standard error.
  std::string SettingsBefore() const;
  std::string SettingsAfter() const;
  int WrappedStatus() const;
  std::string StandardError() const;
  /// After the wrapper has finished: what differs from the terminal as it was before the
  /// program (the settings, the alternate screen, the cursor, the keypad modes), empty when
  /// nothing does.
  std::string RestoreFaults() const;

  /// The process id of the running program (the child of the wrapper for StartWrapped); -1 when
  /// it cannot be found before the deadline.
  pid_t ProgramPid(std::chrono::milliseconds deadline = kDeadline) const;
  /// Sends a signal to the running program.
  void Signal(int sig) const;
  /// Closes the window, as the user closes a terminal window (the program gets SIGHUP), and
  /// waits until the program has ended; false when the deadline passed.
  bool CloseWindow(std::chrono::milliseconds deadline = kDeadline);

  const std::filesystem::path& Folder() const { return folder_; }
  std::string ReadFile(const std::string& name) const;
  bool HasFile(const std::string& name) const;

 private:
  CommandResult Tmux(std::vector<std::string> args) const;
  void NewSession(const std::vector<std::string>& argv);

  SessionOptions options_;
  std::filesystem::path folder_;
  std::string socket_;
  std::string program_;
  bool wrapped_ = false;
  bool started_ = false;
  Capture last_;
};

}  // namespace terminal_test
