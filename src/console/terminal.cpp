#include "console/terminal.hpp"

#include "console/errors.hpp"

namespace console {

TerminalBackend::TerminalBackend() { throw RunTimeError("the terminal back end is not built yet"); }
TerminalBackend::~TerminalBackend() = default;
KeyPress TerminalBackend::ReadKey() { return KeyPress{}; }
void TerminalBackend::Bell() {}
void TerminalBackend::Refresh() {}
void RestoreTerminal() {}

}  // namespace console
