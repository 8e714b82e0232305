/*
 * Runs a program in a child process with its output sent to files, then returns its exit status
 * and what it wrote. RunProgram lists the child's descriptors and folder as spawn actions, waits
 * for it to end and reads the files back through Slurp. LinesOf and Columns measure such text.
 */
#include "install/process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace install_test {

namespace fs = std::filesystem;

Ran RunProgram(const std::vector<std::string>& argv, const RunOptions& options) {
  // Must outlive the child and both Slurp calls below, since its destructor removes the captured
  // files.
  ScratchFolder capture;
  const fs::path out = options.outputTo.empty() ? capture.Path() / "out" : options.outputTo;
  const fs::path err = capture.Path() / "err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Actions run in the order they were added, so a relative outputTo is opened before the folder
  // changes.
  if (!options.folder.empty())
    posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> envStrings = options.environment;
  std::vector<char*> env;
  for (std::string& e : envStrings) env.push_back(e.data());
  env.push_back(nullptr);
  pid_t pid;
  int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + argv[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  Ran ran;
  // A program ended by SIGKILL, signal 9, gives 128 + 9 = 137.
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (options.outputTo.empty()) ran.out = Slurp(out);
  ran.err = Slurp(err);
  return ran;
}

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A final line end adds no empty line: "a\nb\n" gives two lines, and an empty text gives none.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

size_t Columns(const std::string& line) {
  size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the three bytes of "├"
  // count once.
  for (unsigned char c : line) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace install_test
