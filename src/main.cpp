// Wires the real terminal to the program and nothing else.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.hpp"
#include "app/program.hpp"
#include "console/backend.hpp"
#include "console/errors.hpp"
#include "console/files.hpp"
#include "console/terminal.hpp"
#include "session/session.hpp"

namespace {

// The terminal is given back before the one line of the report, so that the line stays on the
// user's screen.
int Report(const char* what) {
  // An exception leaving RunProgram skips the reset in main, and unwinding has already destroyed
  // the terminal object. The registered pointer is therefore dropped first, before the terminal is
  // restored and the report written.
  console::SetBackend(nullptr);
  console::RestoreTerminal();
  std::fprintf(stderr, "turnstile: %s\n", what);
  return 1;
}

// Answers --help, --version and a refused command line without a terminal.
int Answer(const app::CommandLine& commandLine) {
  // A refused command line gives exit code 2 with the usage text on standard error; code 1 is kept
  // for output that fails below.
  if (commandLine.action == app::CommandAction::Refuse) {
    std::fprintf(stderr, "turnstile: %s\n%s", commandLine.fault.c_str(), app::UsageText().c_str());
    return 2;
  }
  std::string text = commandLine.action == app::CommandAction::ShowHelp
                         ? app::HelpText(console::DataFolder().string())
                         : app::VersionText();
  // Standard output may be buffered, so a write error can show up only at the flush; both results
  // count before success is returned.
  if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    std::perror("turnstile: standard output");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Skips the program name. With argc 3 the range holds the two arguments after it; with argc 0
  // the minimum keeps it empty instead of starting past its end.
  app::CommandLine commandLine =
      app::ReadCommandLine(std::vector<std::string_view>(argv + std::min(argc, 1), argv + argc));
  // Must come before Answer, since the help text prints the data folder.
  console::SetDataFolder(console::FindDataFolder(console::ThisProgramsDataPlaces()));
  if (commandLine.action != app::CommandAction::Run) return Answer(commandLine);
  cp437::Glyphs glyphs = cp437::Glyphs::kCodePage;
  std::string fault;
  if (!app::ChooseGlyphs(commandLine, std::getenv("TURNSTILE_GLYPHS"), glyphs, fault)) {
    std::fprintf(stderr, "turnstile: %s\n", fault.c_str());
    return 2;
  }
  app::HintSearch hints = app::HintSearch::kDefault;
  if (!app::ChooseHints(commandLine, std::getenv("TURNSTILE_HINTS"), hints, fault)) {
    std::fprintf(stderr, "turnstile: %s\n", fault.c_str());
    return 2;
  }
  session::Session session;
  session.hints.search = hints == app::HintSearch::kExact ? reasoning::ProverSearch::kShortest
                                                          : reasoning::ProverSearch::kCompleted;
  try {
    int code = 0;
    {
      // The inner block ends the terminal object's life before the pending signal is handled, so
      // that a signal ending the program finds the terminal object already destroyed.
      console::TerminalBackend terminal(glyphs);
      console::SetBackend(&terminal);
      code = app::RunProgram(session);
      // Unregistered while the object still exists, so the console never holds a pointer to a
      // destroyed backend on the normal path.
      console::SetBackend(nullptr);
    }
    console::EndByPendingSignal();
    return code;
  } catch (const console::RunTimeError& e) {
    return Report(e.what());
  } catch (const std::exception& e) {
    return Report(e.what());
  }
}
