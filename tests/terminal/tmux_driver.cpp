/*
 * Runs tmux as a child process and turns its output into screens, cell styles and process facts
 * that a test can wait on. The commands of a session pass through TmuxSession::Tmux, which adds
 * the session's socket and configuration file and hands them to RunCommand. Start or StartWrapped
 * has to come first and can be called once per object, because it creates the session that the
 * other commands target. The waits sample through Poll until a condition holds or the deadline
 * passes, and the screen waits leave their last sample in last_. After StartWrapped, results come
 * from files that the shell writes into the session's folder.
 */
#include "terminal/tmux_driver.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "harness/temporary_folder.hpp"

extern char** environ;

namespace terminal_test {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::milliseconds kPollInterval{25};
constexpr const char* kSessionName = "turnstile";
// The script in StartWrapped and the methods that read its files spell this name out, so all of
// them have to change together.
constexpr const char* kWrapperFolder = ".wrapper";

// The environment of the tmux commands: ours, without the variables that would tie them to a
// tmux the tests may be running in.
std::vector<std::string> CommandEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string v = *e;
    // rfind with position 0 tests only for a prefix. The equals sign is part of it, so a variable
    // such as TMUX_TMPDIR is kept.
    if (v.rfind("TMUX=", 0) == 0 || v.rfind("TMUX_PANE=", 0) == 0) continue;
    env.push_back(v);
  }
  return env;
}

// A file that cannot be opened gives an empty string, which callers take as "not there". Reading
// to the end of the stream also suits /proc files, whose reported size is zero.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

// The test runs at least once, even with a zero deadline, and once more after the last sleep. The
// deadline is checked only between runs, so a slow test can overrun it.
template <typename Test>
bool Poll(std::chrono::milliseconds deadline, Test test) {
  auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    if (test()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

// The parent process id from /proc/<pid>/stat (the field after the command name).
pid_t ParentOf(pid_t pid) {
  std::string stat = Slurp("/proc/" + std::to_string(pid) + "/stat");
  // The command name may itself hold blanks and parentheses, so the fields are counted from the
  // last one: "42 (a) b) S 7" gives parent 7. A process that has vanished gives -1.
  size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(stat.substr(close + 1));
  char state;
  pid_t parent = -1;
  rest >> state >> parent;
  return parent;
}

// Applies the parameters of one SGR sequence to a style.
void ApplySgr(const std::string& params, CellStyle& style) {
  std::vector<int> p;
  std::istringstream in(params);
  std::string item;
  while (std::getline(in, item, ';')) p.push_back(item.empty() ? 0 : std::stoi(item));
  // A sequence without parameters means a reset, the same as a single 0.
  if (p.empty()) p.push_back(0);
  for (size_t i = 0; i < p.size(); ++i) {
    int v = p[i];
    if (v == 0) {
      // A reset concerns colours and attributes only, so the glyph is carried over.
      std::string glyph = style.glyph;
      style = CellStyle{};
      style.glyph = glyph;
    } else if (v == 1) {
      style.bold = true;
    } else if (v == 22) {
      style.bold = false;
    } else if (v == 5) {
      style.blink = true;
    } else if (v == 25) {
      style.blink = false;
    } else if (v == 7) {
      style.reverse = true;
    } else if (v == 27) {
      style.reverse = false;
    } else if (v >= 30 && v <= 37) {
      style.fg = v - 30;
    } else if (v == 39) {
      style.fg = -1;
    } else if (v >= 40 && v <= 47) {
      style.bg = v - 40;
    } else if (v == 49) {
      style.bg = -1;
    } else if (v >= 90 && v <= 97) {
      style.fg = v - 90 + 8;
    } else if (v >= 100 && v <= 107) {
      style.bg = v - 100 + 8;
    } else if ((v == 38 || v == 48) && i + 2 < p.size() && p[i + 1] == 5) {
      (v == 38 ? style.fg : style.bg) = p[i + 2];
      // Skips the parameters just used. In "38;5;9" the 5 would otherwise be read again as blink.
      i += 2;
    } else if ((v == 38 || v == 48) && i + 4 < p.size() && p[i + 1] == 2) {
      // A direct RGB colour has no palette index, so the style keeps its colour; the components
      // are skipped lest they be taken for codes.
      i += 4;
    }
  }
}

}  // namespace

// Collects standard output only; standard error goes wherever the test's own goes. The argument
// list must not be empty, since its first word is the program to start.
CommandResult RunCommand(const std::vector<std::string>& argv) {
  int out[2];
  if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The file actions run in this order in the child: the pipe has to become standard output before
  // its original descriptors are closed.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> envStrings = CommandEnvironment();
  // These pointers refer into envStrings, which must stay unchanged until the spawn call has
  // returned.
  std::vector<char*> env;
  for (std::string& e : envStrings) env.push_back(e.data());
  env.push_back(nullptr);
  pid_t pid;
  int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  CommandResult result;
  if (spawned != 0) {
    ::close(out[0]);
    throw std::runtime_error("cannot start " + argv[0]);
  }
  char buffer[4096];
  // Output is drained before waitpid, so a child that fills the pipe cannot block forever. End of
  // file comes only when no write end is open, which is why the parent closed its own copy above.
  for (;;) {
    ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    result.out.append(buffer, static_cast<size_t>(n));
  }
  ::close(out[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Follows the shell's convention: a command killed by signal 9 gives 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

// "AB" becomes "A B". The last blank is dropped because captured rows have no trailing blanks, and
// the text must be ASCII because the blanks go between bytes.
std::string FortyColumnText(const std::string& ascii) {
  std::string out;
  for (char c : ascii) {
    out += c;
    out += ' ';
  }
  if (!out.empty()) out.pop_back();
  return out;
}

std::string Capture::Row(int y) const {
  return y >= 1 && y <= static_cast<int>(rows.size()) ? rows[y - 1] : std::string();
}

// Looks at one row at a time, so text that wraps onto the next row is not found.
bool Capture::Contains(const std::string& text) const {
  for (const std::string& r : rows)
    if (r.find(text) != std::string::npos) return true;
  return false;
}

std::string Capture::Dump() const {
  std::string out;
  for (size_t i = 0; i < rows.size(); ++i) {
    std::string n = std::to_string(i + 1);
    out += std::string(2 - n.size(), ' ') + n + "|" + rows[i] + "\n";
  }
  return out;
}

// Only prepares the folder; the tmux server starts with the first command, in NewSession. By then
// the configuration file has been closed and is complete.
TmuxSession::TmuxSession(SessionOptions options) : options_(std::move(options)) {
  folder_ = harness::MakeTemporaryFolder("turnstile-tmux");
  socket_ = (folder_ / "tmux.socket").string();
  // The wrapper script redirects into this folder and does not create it.
  fs::create_directory(folder_ / kWrapperFolder);
  for (const char* name : {"PREDMSG.ENG", "PREDHELP.eng", "SAMPLE.TSK"}) {
    bool leave = false;
    for (const std::string& l : options_.leaveOut) leave = leave || l == name;
    if (!leave) fs::copy_file(fs::path(TURNSTILE_DATA_DIR) / name, folder_ / name);
  }
  // The server reads this instead of the user's configuration.
  std::ofstream conf(folder_ / "tmux.conf");
  // A pane that remains after its program ends can still be asked for its screen and exit status.
  // Without the status line the pane gets every row of the window.
  conf << "set -g remain-on-exit on\n"
       << "set -g status off\n"
       << "set -g history-limit 100\n"
       << "set -g default-terminal " << options_.term << "\n";
}

// The server has to be stopped before the folder goes, because its socket lives there. Errors are
// swallowed since a destructor must not throw, and a session that never started has no server to
// stop.
TmuxSession::~TmuxSession() {
  try {
    Tmux({"kill-server"});
  } catch (...) {
  }
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

// The status is handed back unchecked, and only NewSession looks at it. For the others a failed
// command shows up as empty output.
CommandResult TmuxSession::Tmux(std::vector<std::string> args) const {
  std::vector<std::string> argv = {"tmux",  "-u", "-S",
                                   socket_, "-f", (folder_ / "tmux.conf").string()};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunCommand(argv);
}

void TmuxSession::NewSession(const std::vector<std::string>& argv) {
  if (started_) throw std::logic_error("a session runs one program");
  // Set before tmux runs, so a failed attempt also uses up the object.
  started_ = true;
  std::vector<std::string> args = {"new-session", "-d",
                                   "-s",          kSessionName,
                                   "-x",          std::to_string(options_.columns),
                                   "-y",          std::to_string(options_.rows),
                                   "-c",          folder_.string(),
                                   "--"};
  args.insert(args.end(), argv.begin(), argv.end());
  CommandResult r = Tmux(args);
  if (r.status != 0) throw std::runtime_error("tmux new-session failed: " + r.out);
}

// env replaces itself with the program, so the pane's process is the program, as ProgramPid
// expects. Give an absolute path: the program starts in the session's folder, while ProgramPid
// resolves the name from the test's own working directory.
void TmuxSession::Start(const std::vector<std::string>& argv) {
  program_ = argv.at(0);
  std::vector<std::string> command = {"/usr/bin/env", "-i", "TERM=" + options_.term};
  command.insert(command.end(), options_.environment.begin(), options_.environment.end());
  command.insert(command.end(), argv.begin(), argv.end());
  NewSession(command);
}

// The traps run a no-op instead of ignoring the signals, because ignored signals would be
// inherited by the program. The file "after" appears by a rename as the last step, so once it
// exists the other records are complete.
void TmuxSession::StartWrapped(const std::vector<std::string>& argv) {
  program_ = argv.at(0);
  wrapped_ = true;
  // The shell keeps going when a signal ends the program, to record what it left behind.
  const std::string script =
      "trap : INT QUIT TERM HUP\n"
      "stty -g > .wrapper/before\n"
      "\"$@\" 2> .wrapper/stderr\n"
      "echo $? > .wrapper/status\n"
      "stty -g > .wrapper/after.part\n"
      "mv .wrapper/after.part .wrapper/after\n"
      // Kept open, so that the pane shows the terminal as it was left.
      "exec sleep 1000\n";
  std::vector<std::string> command = {"/usr/bin/env", "-i", "TERM=" + options_.term,
                                      "PATH=/usr/bin:/bin"};
  command.insert(command.end(), options_.environment.begin(), options_.environment.end());
  // The word after the script becomes $0, which leaves exactly the program and its arguments in
  // "$@".
  for (const std::string& word :
       {std::string("/bin/sh"), std::string("-c"), script, std::string("sh")})
    command.push_back(word);
  command.insert(command.end(), argv.begin(), argv.end());
  NewSession(command);
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> args = {"send-keys", "-t", kSessionName};
  args.insert(args.end(), keys.begin(), keys.end());
  Tmux(args);
}

void TmuxSession::SendText(const std::string& text) {
  // With -l tmux looks up no key names, so "Enter" types five letters.
  Tmux({"send-keys", "-t", kSessionName, "-l", text});
}

// Does not wait for the program to redraw; follow it with one of the waits.
void TmuxSession::Resize(int columns, int rows) {
  Tmux({"resize-window", "-t", kSessionName, "-x", std::to_string(columns), "-y",
        std::to_string(rows)});
}

Capture TmuxSession::Screen() const {
  CommandResult r = Tmux({"capture-pane", "-p", "-t", kSessionName});
  Capture c;
  std::istringstream in(r.out);
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    c.rows.push_back(line);
  }
  return c;
}

std::vector<std::vector<CellStyle>> TmuxSession::Styles() const {
  // -e adds the colour sequences and -N keeps trailing blanks, whose background may matter.
  CommandResult r = Tmux({"capture-pane", "-p", "-e", "-N", "-t", kSessionName});
  std::vector<std::vector<CellStyle>> rows;
  std::istringstream in(r.out);
  std::string line;
  // Lives across rows, since a sequence stays in force until another one changes it.
  CellStyle style;
  while (std::getline(in, line)) {
    std::vector<CellStyle> cells;
    for (size_t i = 0; i < line.size();) {
      unsigned char c = static_cast<unsigned char>(line[i]);
      if (c == 0x1B && i + 1 < line.size() && line[i + 1] == '[') {
        // A control sequence ends at the first byte from 0x40 to 0x7E. Only those ending in "m"
        // carry style; the others are skipped and make no cell.
        size_t end = i + 2;
        while (end < line.size() && !(line[end] >= 0x40 && line[end] <= 0x7E)) ++end;
        if (end < line.size() && line[end] == 'm') ApplySgr(line.substr(i + 2, end - i - 2), style);
        i = end + 1;
        continue;
      }
      // The lead byte gives the length of the UTF-8 character: "═" starts with 0xE2 and takes 3
      // bytes.
      size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
      CellStyle cell = style;
      cell.glyph = line.substr(i, length);
      cells.push_back(cell);
      i += length;
    }
    rows.push_back(cells);
  }
  return rows;
}

bool TmuxSession::WaitFor(const std::function<bool(const Capture&)>& test,
                          std::chrono::milliseconds deadline) {
  return Poll(deadline, [&] {
    // Stored before the test runs, so LastScreen() is the very screen that was judged.
    last_ = Screen();
    return test(last_);
  });
}

// Each change restarts the quiet time: with 200 ms of quiet and a change seen at 150 ms, the
// earliest success is at 350 ms. Only text is compared, so a pure colour change goes unnoticed.
bool TmuxSession::WaitUntilSettled(std::chrono::milliseconds quiet,
                                   std::chrono::milliseconds deadline) {
  last_ = Screen();
  auto since = std::chrono::steady_clock::now();
  return Poll(deadline, [&] {
    Capture now = Screen();
    if (now.rows != last_.rows) {
      last_ = std::move(now);
      since = std::chrono::steady_clock::now();
      return false;
    }
    return std::chrono::steady_clock::now() - since >= quiet;
  });
}

bool TmuxSession::WaitForText(const std::string& text, std::chrono::milliseconds deadline) {
  return WaitFor([&](const Capture& c) { return c.Contains(text); }, deadline);
}

std::string TmuxSession::Format(const std::string& format) const {
  return Trimmed(Tmux({"display-message", "-p", "-t", kSessionName, format}).out);
}

// Under StartWrapped the pane's process is the shell and then sleep, so use WaitUntilWrapperDone
// there.
bool TmuxSession::WaitUntilEnded(std::chrono::milliseconds deadline) {
  return Poll(deadline, [&] { return Format("#{pane_dead}") == "1"; });
}

// The signal is asked for first: signal 15 gives 143. Without a recorded status the result is -1.
int TmuxSession::ExitStatus() const {
  std::string sig = Format("#{pane_dead_signal}");
  if (!sig.empty() && sig != "0") return 128 + std::stoi(sig);
  std::string status = Format("#{pane_dead_status}");
  return status.empty() ? -1 : std::stoi(status);
}

bool TmuxSession::WaitUntilWrapperDone(std::chrono::milliseconds deadline) {
  return Poll(deadline, [&] { return fs::exists(folder_ / kWrapperFolder / "after"); });
}

std::string TmuxSession::SettingsBefore() const {
  return Trimmed(ReadFile(".wrapper/before"));
}
std::string TmuxSession::SettingsAfter() const {
  return Trimmed(ReadFile(".wrapper/after"));
}

int TmuxSession::WrappedStatus() const {
  std::string s = Trimmed(ReadFile(".wrapper/status"));
  return s.empty() ? -1 : std::stoi(s);
}

std::string TmuxSession::StandardError() const {
  return ReadFile(".wrapper/stderr");
}

// Missing records are tested first, because two empty strings would compare as equal. The modes
// are read from the live pane, which the wrapper's final sleep keeps open; a failed query gives an
// empty string and counts as a fault.
std::string TmuxSession::RestoreFaults() const {
  std::string faults;
  if (SettingsBefore().empty() || SettingsAfter().empty())
    faults += "settings not recorded; ";
  else if (SettingsAfter() != SettingsBefore())
    faults += "settings " + SettingsBefore() + " became " + SettingsAfter() + "; ";
  if (Format("#{alternate_on}") != "0") faults += "still on the alternate screen; ";
  if (Format("#{cursor_flag}") != "1") faults += "cursor hidden; ";
  if (Format("#{keypad_cursor_flag}") != "0") faults += "cursor keys in application mode; ";
  if (Format("#{keypad_flag}") != "0") faults += "keypad in application mode; ";
  return faults;
}

pid_t TmuxSession::ProgramPid(std::chrono::milliseconds deadline) const {
  std::error_code ec;
  // /proc/<pid>/exe names the resolved file, so links in the program's path have to be resolved
  // too.
  fs::path wanted = fs::canonical(program_, ec);
  pid_t found = -1;
  // Repeated because the pane's process is briefly still env or the shell, before the program
  // itself runs.
  Poll(deadline, [&] {
    std::string panePid = Format("#{pane_pid}");
    if (panePid.empty()) return false;
    pid_t pane = std::stoi(panePid);
    for (const fs::directory_entry& e : fs::directory_iterator("/proc", ec)) {
      std::string name = e.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      pid_t pid = std::stoi(name);
      // Besides the pane's own process, only its direct children qualify, and those only under the
      // wrapper.
      if (pid != pane && (!wrapped_ || ParentOf(pid) != pane)) continue;
      std::error_code linkError;
      if (fs::read_symlink(e.path() / "exe", linkError) == wanted) {
        found = pid;
        return true;
      }
    }
    return false;
  });
  return found;
}

void TmuxSession::Signal(int sig) const {
  pid_t pid = ProgramPid();
  // A pid of -1 must never reach kill, which would signal every process it may.
  if (pid <= 0) throw std::runtime_error("the program is not running");
  ::kill(pid, sig);
}

bool TmuxSession::CloseWindow(std::chrono::milliseconds deadline) {
  // Looked up first, because the pane cannot be asked once its window is gone.
  pid_t pid = ProgramPid();
  if (pid <= 0) return false;
  Tmux({"kill-window", "-t", kSessionName});
  // Ended once its process is gone or is only waiting to be reaped.
  const fs::path stat = "/proc/" + std::to_string(pid) + "/stat";
  return Poll(deadline, [&] {
    std::string s = Slurp(stat);
    size_t close = s.rfind(')');
    return s.empty() || (close != std::string::npos && s.compare(close + 2, 1, "Z") == 0);
  });
}

std::string TmuxSession::ReadFile(const std::string& name) const {
  return Slurp(folder_ / name);
}

bool TmuxSession::HasFile(const std::string& name) const {
  return fs::exists(folder_ / name);
}

}  // namespace terminal_test
