// The printer: the system's print spooler. A printout goes to the spooler's default destination
// through `lp`, and the printer counts as ready when `lpstat` names a default destination that
// accepts jobs. Both are started directly with an argument vector of our own, never through a
// shell; nothing typed by the student goes into their arguments.
#pragma once

#include <string>
#include <string_view>

namespace console {

/// What became of a printout handed to the spooler: ok, or the reason it was not taken, in the
/// spooler's words (UTF-8).
struct PrintJobResult {
  bool ok = false;
  std::string reason;
};

/// Whether the spooler has a default destination that accepts jobs. False when no spooler is
/// installed or its scheduler cannot be reached.
bool PrinterReady();
/// Hands a printout (CP437, lines ended by CR LF or LF) to the spooler's default destination.
PrintJobResult SendToPrinter(std::string_view printout);
/// The printout as the spooler's text filter takes it: UTF-8, lines ended by LF.
std::string PrinterText(std::string_view printout);

}  // namespace console
