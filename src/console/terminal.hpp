// The terminal back end: the screen model mirrored to the user's terminal through ncursesw.
#pragma once

#include "base/cp437.hpp"
#include "console/backend.hpp"

namespace console {

/// Takes over the terminal (raw keys, no echo, no flow control, colours) for the lifetime of
/// the object and gives it back as it was on every way out: destruction, a run-time error,
/// SIGQUIT, a signal that came twice. SIGINT, SIGTERM and SIGHUP make ReadKey throw
/// EndingSignal, so that the program ends from its main line. Construction throws RunTimeError
/// when standard input/output is not a terminal or the terminal is smaller than 80 x 25, leaving
/// the terminal untouched. The glyphs are the ones every byte is drawn with; with the logic
/// glyphs, typed logic glyphs are read as their keys.
class TerminalBackend : public Backend {
 public:
  explicit TerminalBackend(cp437::Glyphs glyphs = cp437::Glyphs::kCodePage);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  KeyPress ReadKey() override;
  void Bell() override;
  void Refresh() override;
  bool TakeWaitingKey(KeyPress key) override;
};

/// Gives the terminal back if a TerminalBackend holds it; safe to call more than once.
void RestoreTerminal();
/// Once the terminal is given back: ends the process by the signal that ended the program
/// (SIGINT, SIGTERM, SIGHUP), as that signal's default action would; nothing when none came.
void EndByPendingSignal();

}  // namespace console
