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

// A spooler that does not answer must not hang the program for good: a question about its
// state is answered at once by a working scheduler, a job may take longer to hand over.
constexpr std::chrono::seconds kQuestionPatience{10};
constexpr std::chrono::seconds kJobPatience{60};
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

// Feeds input to the program and collects what it writes until it closes its outputs or the
// patience runs out. Returns false on the latter.
bool Exchange(int& in, int& out, int& err, std::string_view input, std::chrono::seconds patience,
              ProgramRun& run) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  size_t written = 0;
  if (input.empty()) Pipe::Close(in);
  char buffer[4096];
  while (in >= 0 || out >= 0 || err >= 0) {
    pollfd fds[3];
    int count = 0;
    for (int fd : {in, out, err})
      if (fd >= 0) fds[count++] = pollfd{fd, static_cast<short>(fd == in ? POLLOUT : POLLIN), 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    const int ready = ::poll(fds, static_cast<nfds_t>(count), static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return false;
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
  return true;
}

int WaitFor(pid_t pid, bool kill) {
  if (kill) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs a program found on PATH with the arguments given, its standard input fed from input; a
// program that has not ended within patience is stopped.
ProgramRun RunProgram(std::vector<std::string> args, std::string_view input, bool plainMessages,
                      std::chrono::seconds patience) {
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
  pid_t pid = 0;
  const int spawned =
      ::posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) {
    run.failure = std::strerror(spawned);
    return run;
  }
  run.started = true;
  Pipe::Close(in.fd[0]);
  Pipe::Close(out.fd[1]);
  Pipe::Close(err.fd[1]);
  for (int fd : {in.fd[1], out.fd[0], err.fd[0]}) ::fcntl(fd, F_SETFL, O_NONBLOCK);
  IgnoredBrokenPipes ignored;
  const bool ended = Exchange(in.fd[1], out.fd[0], err.fd[0], input, patience, run);
  run.status = WaitFor(pid, !ended);
  if (!ended) run.failure = "the print spooler does not answer";
  return run;
}

std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

// The default destination lpstat names, or "" when there is none.
std::string DefaultDestination() {
  ProgramRun run = RunProgram({"lpstat", "-d"}, {}, true, kQuestionPatience);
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

}  // namespace

bool PrinterReady() {
  const std::string destination = DefaultDestination();
  if (destination.empty()) return false;
  ProgramRun run = RunProgram({"lpstat", "-a", destination}, {}, true, kQuestionPatience);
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

PrintJobResult SendToPrinter(std::string_view printout) {
  ProgramRun run =
      RunProgram({"lp", "-s", "-t", "Turnstile"}, PrinterText(printout), false, kJobPatience);
  PrintJobResult result;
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
