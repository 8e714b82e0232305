/*
 * Runs a throwaway CUPS scheduler around each test. SetUp builds a folder with its configuration,
 * one filter and a queue description, spawns cupsd on it, and then redirects the command-line
 * tools through environment variables. Tests add queues with AddQueue, print, and collect the
 * result with Arrived. The tools are run through the shell, and Eventually polls wherever the
 * scheduler works asynchronously. TearDown stops the process before its folder is deleted.
 */
#include "harness/spooler.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace harness {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// CUPS passes a filter the job's file name as its sixth argument, or leaves it out and sends the
// data on standard input; both cases are handled. With exec, cat replaces the shell, so its exit
// status is the filter's.
constexpr char kPassThroughFilter[] = R"(#!/bin/sh
# Hands the job's text to the device unchanged.
if [ -n "$6" ]; then exec cat "$6"; else exec cat; fi
)";

// The cupsFilter line sends text/plain at cost 0 through the program passthrough, a name that must
// match the file SetUp writes under bin/filter.
constexpr char kQueueDescription[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "CAPTURE.PPD"
*Manufacturer: "Turnstile tests"
*Product: "(Capture)"
*ModelName: "Capture"
*ShortNickName: "Capture"
*NickName: "Capture"
*PSVersion: "(3010.000) 0"
*cupsVersion: 2.4
*cupsFilter: "text/plain 0 passthrough"
*OpenUI *PageSize: PickOne
*DefaultPageSize: A4
*PageSize A4: ""
*CloseUI: *PageSize
*DefaultImageableArea: A4
*ImageableArea A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4: "595 842"
)ppd";

// What a command of the spooler's tools prints (the scheduler is the one in CUPS_SERVER).
std::string Output(const std::string& command) {
  // Error messages are captured too, so a failing lpstat does not look like an empty job list to
  // Arrived.
  std::string out;
  if (FILE* pipe = ::popen(("LC_ALL=C " + command + " 2>&1").c_str(), "r")) {
    char buffer[512];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

}  // namespace

// The name is kept as a pointer, so it must outlive the object; string literals do.
ScopedEnv::ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
  // The old value is copied first, because changing the variable may invalidate what getenv
  // returned.
  if (const char* old = std::getenv(name)) old_ = old;
  if (value)
    ::setenv(name, value->c_str(), 1);
  else
    ::unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
  if (old_)
    ::setenv(name_, old_->c_str(), 1);
  else
    ::unsetenv(name_);
}

bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(50ms);
  }
  // One last try catches a change during the final sleep, and means the condition is tested at
  // least once even with no patience.
  return condition();
}

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteBytes(const fs::path& p, const std::string& contents) {
  std::ofstream(p, std::ios::binary) << contents;
}

bool Succeeds(const std::string& command) {
  return std::system(("LC_ALL=C " + command + " >/dev/null 2>&1").c_str()) == 0;
}

// A skip or failure here returns at once, yet TearDown still runs; it copes because pid_ is still
// -1 and dir_ empty.
void PrivateSpooler::SetUp() {
  for (const char* tool : {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/sbin/cupsreject",
                           "/usr/bin/lp", "/usr/bin/lpstat"}) {
    if (fs::exists(tool)) continue;
    const char* ci = std::getenv("CI");
    if (ci && std::string(ci) == "true")
      FAIL() << tool << " is missing: the spooler tests need cups-daemon and cups-client";
    GTEST_SKIP() << tool << " is missing: install cups-daemon and cups-client";
  }
  // mkdtemp fills in the X's in place, so this must be a writable array. The path also has to stay
  // short, as a Unix socket address holds only about a hundred bytes.
  char pattern[] = "/tmp/turnstile-cups-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  dir_ = pattern;
  // The scheduler runs its filters as the spooler's own user, who must reach them.
  ::chmod(dir_.c_str(), 0755);
  fs::create_directories(dir_ / "bin" / "filter");
  fs::create_directories(dir_ / "out");
  for (const char* sub : {"spool", "cache", "state", "log", "tmp"})
    fs::create_directories(dir_ / sub);
  // ServerBin points at this bin folder, so the system's helpers and backends are linked in beside
  // the private filter.
  fs::create_directory_symlink("/usr/lib/cups/daemon", dir_ / "bin" / "daemon");
  fs::create_directory_symlink("/usr/lib/cups/backend", dir_ / "bin" / "backend");
  WriteBytes(dir_ / "bin" / "filter" / "passthrough", kPassThroughFilter);
  fs::permissions(dir_ / "bin" / "filter" / "passthrough", fs::perms(0755));
  WriteBytes(dir_ / "capture.ppd", kQueueDescription);
  const std::string d = dir_.string();
  WriteBytes(dir_ / "cupsd.conf", "Listen " + d + "/cups.sock\n" +
                                      "Browsing Off\nWebInterface No\nLogLevel warn\n"
                                      "DefaultAuthType None\n"
                                      "<Location />\n  Order allow,deny\n  Allow all\n"
                                      "</Location>\n");
  // FileDevice Yes is what lets AddQueue use file: devices.
  WriteBytes(dir_ / "cups-files.conf",
             "ServerRoot " + d + "\nServerBin " + d +
                 "/bin\nDataDir /usr/share/cups\n"
                 "RequestRoot " +
                 d + "/spool\nTempDir " + d + "/tmp\nCacheDir " + d + "/cache\nStateDir " + d +
                 "/state\nErrorLog " + d + "/log/error_log\n" + "AccessLog " + d +
                 "/log/access_log\nPageLog " + d + "/log/page_log\nPrintcap " + d + "/printcap\n" +
                 "FileDevice Yes\n");
  StartScheduler();
  server_.emplace("CUPS_SERVER", d + "/cups.sock");
  // Only the private scheduler decides the default destination.
  home_.emplace("HOME", d);
  lpdest_.emplace("LPDEST", std::nullopt);
  printer_.emplace("PRINTER", std::nullopt);
  // Spawning returns before the scheduler listens on its socket, so queue commands have to wait
  // for this.
  ASSERT_TRUE(Eventually([] { return Succeeds("lpstat -r"); }))
      << ReadBytes(dir_ / "log" / "error_log");
}

void PrivateSpooler::TearDown() {
  // The guard matters: kill with -1 would signal every process the user may signal.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the scheduler runs and its pid once reaped. After that
    // the pid may be reused, so SIGKILL is sent only if this timed out.
    bool ended = Eventually([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, 10s);
    if (!ended) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
    }
  }
  server_.reset();
  home_.reset();
  lpdest_.reset();
  printer_.reset();
  if (!dir_.empty()) fs::remove_all(dir_);
}

void PrivateSpooler::StartScheduler() {
  const std::string conf = (dir_ / "cupsd.conf").string();
  const std::string files = (dir_ / "cups-files.conf").string();
  const std::string log = (dir_ / "log" / "cupsd.out").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT, 0644);
  // Actions run in the order added: standard error must be duplicated after output is opened on
  // the log.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // -f keeps cupsd in the foreground, so pid_ stays the scheduler that TearDown signals and waits
  // for.
  std::vector<std::string> args = {"cupsd", "-f", "-c", conf, "-s", files};
  std::vector<char*> argv;
  // These pointers refer into args, which must stay unchanged until the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int spawned =
      ::posix_spawn(&pid_, "/usr/sbin/cupsd", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself instead of setting errno.
  ASSERT_EQ(spawned, 0) << std::strerror(spawned);
}

void PrivateSpooler::AddQueue(const std::string& name, bool makeDefault) {
  const std::string d = dir_.string();
  ASSERT_TRUE(Succeeds("lpadmin -p " + name + " -E -v file://" + d + "/out/" + name + " -P " + d +
                       "/capture.ppd"));
  if (makeDefault) {
    ASSERT_TRUE(Succeeds("lpadmin -d " + name));
  }
}

// Both conditions are needed: the job list is also empty before anything is printed, and the file
// may exist while a job is still being written. The list covers all queues, so a job stuck
// elsewhere delays this too. A timeout is recorded as a failure, but whatever the file holds is
// still returned.
std::string PrivateSpooler::Arrived(const std::string& name) {
  const fs::path out = dir_ / "out" / name;
  EXPECT_TRUE(Eventually([&] { return fs::exists(out) && Output("lpstat -o").empty(); }))
      << ReadBytes(dir_ / "log" / "error_log");
  return ReadBytes(out);
}

}  // namespace harness
