// Wires the real terminal to the program and nothing else.
#include <cstdio>
#include <exception>

#include "console/errors.hpp"
#include "console/terminal.hpp"
#include "shell/program.hpp"

int main() {
  try {
    console::TerminalBackend terminal;
    console::SetBackend(&terminal);
    int code = 0;
    try {
      code = shell::RunProgram();
    } catch (const console::RunTimeError& e) {
      console::SetBackend(nullptr);
      console::RestoreTerminal();
      std::fprintf(stderr, "turnstile: %s\n", e.what());
      return 1;
    }
    console::SetBackend(nullptr);
    return code;
  } catch (const console::RunTimeError& e) {
    std::fprintf(stderr, "turnstile: %s\n", e.what());
    return 1;
  }
}
