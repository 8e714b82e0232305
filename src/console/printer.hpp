// The printer: the system's print spooler. A printout goes to the spooler's default destination
// through `lp`, and the printer counts as ready when `lpstat` names a default destination that
// accepts jobs. Both are started directly with an argument vector of our own, never through a
// shell; nothing typed by the student goes into their arguments.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace console {

/// Looked at while the spooler is awaited, once the wait has lasted a moment and then about every
/// 50 ms: true gives the wait up. It may throw (an ending signal): the spooler's tool is stopped
/// then and nothing waits for it. No wait lasts more than a few seconds in any case.
using SpoolerWatch = std::function<bool()>;

/// What became of a printout handed to the spooler: ok, or the reason it was not taken, in the
/// spooler's words (UTF-8).
struct PrintJobResult {
  bool ok = false;
  /// The watch gave the wait up before the spooler had answered.
  bool givenUp = false;
  std::string reason;
};

/// What the spooler says of the printer.
enum class PrinterAnswer { kReady, kNotReady, kGivenUp };

/// Whether the spooler has a default destination that accepts jobs. Not ready when no spooler is
/// installed, its scheduler cannot be reached or it does not answer within a few seconds.
PrinterAnswer AskPrinter(const SpoolerWatch& watch = {});
/// AskPrinter without a watch: true when ready.
bool PrinterReady();
/// Hands a printout (CP437, lines ended by CR LF or LF) to the spooler's default destination.
PrintJobResult SendToPrinter(std::string_view printout, const SpoolerWatch& watch = {});
/// The printout as the spooler's text filter takes it: UTF-8, lines ended by LF.
std::string PrinterText(std::string_view printout);

}  // namespace console
