// The ways the program ends other than by returning from its main loop.
#pragma once

#include <stdexcept>
#include <string>

namespace console {

/// A run-time error: the terminal is restored, one line goes to standard error, the exit code
/// is non-zero. Caught only in main (and by the test harness).
struct RunTimeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A file could not be read or written after it had to exist or had been opened.
struct IoError : RunTimeError {
  IoError(const std::string& file, const std::string& reason)
      : RunTimeError(file + ": " + reason), file(file), reason(reason) {}
  std::string file;
  std::string reason;
};

/// An internal error of the text operations (a text that is not a formula where one must be).
struct InternalError : RunTimeError {
  using RunTimeError::RunTimeError;
};

/// A regular end of the program from deep inside it (for example the student declining to go
/// on without help). Caught by the program's top level, which returns the code.
struct ProgramExit {
  int code = 0;
};

/// The program was asked to end by a signal (SIGINT, SIGTERM, SIGHUP): thrown by the key
/// reader, caught by the program's top level, which keeps the student's work and ends.
struct EndingSignal {
  int signal = 0;
};

}  // namespace console
