// Wires the real terminal to the program and nothing else.
#include <cstdio>
#include <exception>

#include "app/program.hpp"
#include "console/backend.hpp"
#include "console/errors.hpp"
#include "console/files.hpp"
#include "console/terminal.hpp"

namespace {

// The terminal is given back before the one line of the report, so that the line stays on the
// user's screen.
int Report(const char* what) {
  console::SetBackend(nullptr);
  console::RestoreTerminal();
  std::fprintf(stderr, "turnstile: %s\n", what);
  return 1;
}

}  // namespace

int main() {
  console::SetDataFolder(console::FindDataFolder(console::ThisProgramsDataPlaces()));
  try {
    console::TerminalBackend terminal;
    console::SetBackend(&terminal);
    int code = app::RunProgram();
    console::SetBackend(nullptr);
    return code;
  } catch (const console::RunTimeError& e) {
    return Report(e.what());
  } catch (const std::exception& e) {
    return Report(e.what());
  }
}
