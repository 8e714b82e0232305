// Runs an installed or packaged program the way a shell would, for the install tests: no
// terminal, a given environment and folder, standard output and error kept apart.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "harness/temporary_folder.hpp"

namespace install_test {

/// How a program ran: its exit status (128 + n for signal n) and what it wrote.
struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};

/// How to run it.
struct RunOptions {
  /// The whole environment; the default has a PATH and nothing else (no TERM).
  std::vector<std::string> environment = {"PATH=/usr/bin:/bin"};
  /// The folder it runs in; empty for the tests' own.
  std::filesystem::path folder;
  /// Where its standard output goes instead of being kept (for example "/dev/full").
  std::filesystem::path outputTo;
};

/// Runs argv[0] (a path, or a name looked up in PATH) with standard input from /dev/null.
Ran RunProgram(const std::vector<std::string>& argv, const RunOptions& options = {});

/// A fresh temporary folder, removed with its contents when the value goes.
class ScratchFolder : public harness::TemporaryFolder {
 public:
  ScratchFolder() : TemporaryFolder("turnstile-install") {}
};

/// The contents of a file, empty when it cannot be read.
std::string Slurp(const std::filesystem::path& p);
/// The lines of a text, without their line ends.
std::vector<std::string> LinesOf(const std::string& text);
/// The number of characters of a UTF-8 line, as a terminal shows them.
size_t Columns(const std::string& line);

}  // namespace install_test
