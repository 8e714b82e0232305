// The teacher's tool: the files of Turnstile as a teacher works with them, without a terminal.
//
// "turnstile-teacher COMMAND ..." runs one command: check a task file, find its reference lengths
// with the prover, grade the results files of a class, or set a proof file in LaTeX.
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "commands.hpp"
#include "console/errors.hpp"
#include "console/files.hpp"
#include "ref.hpp"

namespace {

constexpr const char* kUsage =
    R"(Usage: turnstile-teacher check [--fix] FILE.TSK
       turnstile-teacher ref [--exact] [--write] [--proofs DIR] FILE.TSK
       turnstile-teacher grade [--csv | --summary] [--svg FILE]
                               [--proofs DIR [--by-task]] FILE.RES... | FOLDER
       turnstile-teacher latex [--standalone] [--width CM] FILE.PRF
       turnstile-teacher latex [--standalone] [--width CM] --task N FILE.RES
       turnstile-teacher COMMAND --help
       turnstile-teacher --help | --version

The teacher's side of Turnstile: checks task files before students get them and
finds their reference lengths, grades the results files students hand in
against the proofs kept beside them, and sets proofs in LaTeX. Messages go to
standard error, prefixed "turnstile-teacher: ".
)";

struct Command {
  const char* name;
  int (*run)(const std::vector<std::string>&);
  const char* const* help;
};

const Command kCommands[] = {
    {"check", teacher::Check, &teacher::kCheckHelp},
    {"ref", teacher::RefCommand, &teacher::kRefHelp},
    {"grade", teacher::Grade, &teacher::kGradeHelp},
    {"latex", teacher::Latex, &teacher::kLatexHelp},
};

bool IsHelp(const std::string& arg) {
  return arg == "--help" || arg == "-h";
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // The message file is found as the student program finds it.
  console::SetDataFolder(console::FindDataFolder(console::ThisProgramsDataPlaces()));
  if (args.size() == 1 && IsHelp(args[0])) {
    std::cout << kUsage;
    for (const Command& c : kCommands) std::cout << "\n" << *c.help;
    return teacher::Finish(0);
  }
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << "turnstile-teacher " << app::Version() << '\n';
    return teacher::Finish(0);
  }
  if (args.empty()) return teacher::Usage("a command is needed");
  for (const Command& c : kCommands) {
    if (args[0] != c.name) continue;
    if (args.size() == 2 && IsHelp(args[1])) {
      std::cout << *c.help;
      return teacher::Finish(0);
    }
    try {
      return c.run(std::vector<std::string>(args.begin() + 1, args.end()));
    } catch (const console::RunTimeError& e) {
      teacher::Complain(e.what());
      return 2;
    }
  }
  return teacher::Usage("unknown command \"" + args[0] + "\"");
}
