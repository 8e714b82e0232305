#include "console/printer.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "base/cp437.hpp"

extern char** environ;

namespace console {
namespace {

using Clock = std::chrono::steady_clock;

// A spooler that does not answer must not hang the program: a working scheduler answers a
// question at once and takes a job within a moment.
constexpr std::chrono::seconds kQuestionPatience{5};
constexpr std::chrono::seconds kJobPatience{5};
// The watch is first asked once the wait has lasted this long, so that a quick answer never
// shows a message or looks at the keyboard, and then this often.
constexpr std::chrono::milliseconds kFirstLook{200};
constexpr std::chrono::milliseconds kLookInterval{50};
// What a spooler tool says is read up to this much; the rest is drained and dropped.
constexpr size_t kMaxCaptured = 64 * 1024;

struct ProgramRun {
  bool started = false;
  /// The exit status, or -1 when the program did not end by itself.
  int status = -1;
  std::string out;
  std::string err;
  /// Why it could not be started or did not end, when it did not.
  std::string failure;
  /// The watch gave the wait up.
  bool givenUp = false;
};

// A program started for the spooler. It is stopped and reaped when it goes unless it has ended
// by itself, also when the wait for it is left by an exception (an ending signal).
struct Child {
  pid_t pid = -1;
  bool reaped = false;
  int status = -1;

  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid <= 0 || reaped) return;
    ::kill(pid, SIGKILL);
    int ignored = 0;
    while (::waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
    }
  }
  // Whether it has ended; reaps it then.
  bool Ended() {
    if (reaped) return true;
    int raw = 0;
    const pid_t r = ::waitpid(pid, &raw, WNOHANG);
    if (r == 0 || (r < 0 && errno == EINTR)) return false;
    reaped = true;
    status = r == pid && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return true;
  }
};

// Writes to a pipe whose reader has gone must fail with EPIPE instead of ending the program.
struct IgnoredBrokenPipes {
  struct sigaction old {};
  IgnoredBrokenPipes() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &old);
  }
  ~IgnoredBrokenPipes() { ::sigaction(SIGPIPE, &old, nullptr); }
};

struct Pipe {
  int fd[2] = {-1, -1};
  ~Pipe() {
    for (int& f : fd) Close(f);
  }
  static void Close(int& f) {
    if (f >= 0) ::close(f);
    f = -1;
  }
};

// The environment for the child; with plainMessages its messages are the untranslated ones
// that can be parsed.
std::vector<std::string> ChildEnvironment(bool plainMessages) {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    std::string_view entry(*e);
    if (plainMessages && (entry.starts_with("LC_ALL=") || entry.starts_with("LC_MESSAGES=") ||
                          entry.starts_with("LANG=") || entry.starts_with("LANGUAGE=")))
      continue;
    env.emplace_back(entry);
  }
  if (plainMessages) env.emplace_back("LC_ALL=C");
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> p;
  for (std::string& s : strings) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

void Append(std::string& to, const char* bytes, ssize_t n) {
  const size_t room = kMaxCaptured - std::min(kMaxCaptured, to.size());
  to.append(bytes, std::min(room, static_cast<size_t>(n)));
}

enum class Exchanged { kDone, kTimedOut, kGivenUp };

// Feeds input to the program and collects what it writes until it has closed its outputs and
// ended, the deadline has passed, or the watch gives up.
Exchanged Exchange(Child& child, int& in, int& out, int& err, std::string_view input,
                   Clock::time_point deadline, const SpoolerWatch& watch, ProgramRun& run) {
  Clock::time_point nextLook = Clock::now() + kFirstLook;
  size_t written = 0;
  if (input.empty()) Pipe::Close(in);
  char buffer[4096];
  for (;;) {
    const bool open = in >= 0 || out >= 0 || err >= 0;
    if (!open && child.Ended()) return Exchanged::kDone;
    Clock::time_point now = Clock::now();
    if (watch && now >= nextLook) {
      if (watch()) return Exchanged::kGivenUp;
      now = Clock::now();
      nextLook = now + kLookInterval;
    }
    if (now >= deadline) return Exchanged::kTimedOut;
    Clock::time_point until = watch ? std::min(deadline, nextLook) : deadline;
    // Outputs closed, the program not yet ended: look again soon.
    if (!open) until = std::min(until, now + std::chrono::milliseconds(10));
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count();
    pollfd fds[3];
    int count = 0;
    for (int fd : {in, out, err})
      if (fd >= 0) fds[count++] = pollfd{fd, static_cast<short>(fd == in ? POLLOUT : POLLIN), 0};
    const int ready = ::poll(fds, static_cast<nfds_t>(count), static_cast<int>(wait) + 1);
    if (ready < 0 && errno != EINTR) return Exchanged::kTimedOut;
    if (ready <= 0) continue;
    for (int i = 0; i < count; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == in) {
        ssize_t n = ::write(in, input.data() + written, input.size() - written);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) {
          Pipe::Close(in);  // the program stopped reading; its status tells why
          continue;
        }
        written += static_cast<size_t>(n);
        if (written == input.size()) Pipe::Close(in);
      } else {
        int& fd = fds[i].fd == out ? out : err;
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) {
          Pipe::Close(fd);
          continue;
        }
        Append(&fd == &out ? run.out : run.err, buffer, n);
      }
    }
  }
}

// Runs a program found on PATH with the arguments given, its standard input fed from input; a
// program that has not ended by the deadline, or when the watch gives up, is stopped.
ProgramRun RunProgram(std::vector<std::string> args, std::string_view input, bool plainMessages,
                      Clock::time_point deadline, const SpoolerWatch& watch) {
  ProgramRun run;
  Pipe in, out, err;
  if (::pipe2(in.fd, O_CLOEXEC) != 0 || ::pipe2(out.fd, O_CLOEXEC) != 0 ||
      ::pipe2(err.fd, O_CLOEXEC) != 0) {
    run.failure = std::strerror(errno);
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.fd[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err.fd[1], 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::vector<std::string> env = ChildEnvironment(plainMessages);
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(env);
  Child child;
  const int spawned =
      ::posix_spawnp(&child.pid, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) {
    child.pid = -1;
    run.failure = std::strerror(spawned);
    return run;
  }
  run.started = true;
  Pipe::Close(in.fd[0]);
  Pipe::Close(out.fd[1]);
  Pipe::Close(err.fd[1]);
  for (int fd : {in.fd[1], out.fd[0], err.fd[0]}) ::fcntl(fd, F_SETFL, O_NONBLOCK);
  IgnoredBrokenPipes ignored;
  const Exchanged exchanged =
      Exchange(child, in.fd[1], out.fd[0], err.fd[0], input, deadline, watch, run);
  if (exchanged == Exchanged::kDone) {
    run.status = child.status;
  } else {
    run.givenUp = exchanged == Exchanged::kGivenUp;
    run.failure = "the print spooler does not answer";
  }
  return run;
}

std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

// The default destination lpstat names, or "" when there is none.
std::string DefaultDestination(const ProgramRun& run) {
  if (!run.started || run.status != 0) return {};
  const std::string_view prefix = "system default destination: ";
  size_t at = run.out.find(prefix);
  if (at == std::string::npos) return {};
  std::string name = FirstLine(run.out.substr(at + prefix.size()));
  name = name.substr(0, name.find('/'));  // an instance shares its queue's state
  // A name that lpstat would take for an option is no destination of ours.
  if (name.empty() || name.front() == '-') return {};
  return name;
}

bool Accepting(const ProgramRun& run, const std::string& destination) {
  if (!run.started || run.status != 0) return false;
  const std::string accepting = destination + " accepting requests";
  size_t start = 0;
  while (start < run.out.size()) {
    size_t end = run.out.find('\n', start);
    if (end == std::string::npos) end = run.out.size();
    if (std::string_view(run.out).substr(start, end - start).starts_with(accepting)) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

PrinterAnswer AskPrinter(const SpoolerWatch& watch) {
  // Both questions share one patience.
  const Clock::time_point deadline = Clock::now() + kQuestionPatience;
  const ProgramRun named = RunProgram({"lpstat", "-d"}, {}, true, deadline, watch);
  if (named.givenUp) return PrinterAnswer::kGivenUp;
  const std::string destination = DefaultDestination(named);
  if (destination.empty()) return PrinterAnswer::kNotReady;
  const ProgramRun state = RunProgram({"lpstat", "-a", destination}, {}, true, deadline, watch);
  if (state.givenUp) return PrinterAnswer::kGivenUp;
  return Accepting(state, destination) ? PrinterAnswer::kReady : PrinterAnswer::kNotReady;
}

bool PrinterReady() {
  return AskPrinter() == PrinterAnswer::kReady;
}

PrintJobResult SendToPrinter(std::string_view printout, const SpoolerWatch& watch) {
  ProgramRun run = RunProgram({"lp", "-s", "-t", "Turnstile"}, PrinterText(printout), false,
                              Clock::now() + kJobPatience, watch);
  PrintJobResult result;
  result.givenUp = run.givenUp;
  if (!run.started) {
    result.reason = "lp cannot be started: " + run.failure;
  } else if (!run.failure.empty()) {
    result.reason = run.failure;
  } else if (run.status != 0) {
    result.reason = FirstLine(run.err);
    if (result.reason.empty()) result.reason = "lp ended with status " + std::to_string(run.status);
  } else {
    result.ok = true;
  }
  return result;
}

std::string PrinterText(std::string_view printout) {
  std::string out;
  size_t start = 0;
  while (start < printout.size()) {
    size_t end = printout.find('\n', start);
    const bool ended = end != std::string_view::npos;
    if (!ended) end = printout.size();
    std::string_view line = printout.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out += cp437::ToUtf8(line);
    if (ended) out += '\n';
    start = end + 1;
  }
  return out;
}

}  // namespace console
