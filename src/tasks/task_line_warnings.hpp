// What makes a line of a task file work otherwise than the teacher meant, though the program
// reads it: a "$" that a results file takes as a blank, a task number the program never records,
// a number too large to be read as written, and a line too full to hold a recorded length. The
// teacher's check warns of each before the file is handed out.
#pragma once

#include <string>
#include <vector>

namespace tasks {

enum class LineFault {
  /// A "$" after the first character: a new results file makes it a blank, since the checksum
  /// would pass over the line.
  kDollarSign,
  /// Task number 0, or one above 200: a result is never recorded for it.
  kNeverRecorded,
  /// The reference length as written is not the number the program reads (more than 16 bits, or
  /// more than the five characters read after "/").
  kNumberOutOfRange,
  /// The line has no room for a recorded length of four digits without losing what it says.
  kNoRoomForResult,
};

/// One warning about one line.
struct LineWarning {
  LineFault fault = LineFault::kDollarSign;
  /// The line of the file (from 1).
  int line = 0;
  /// For kNeverRecorded and kNumberOutOfRange: the number as written ("/123456" for a reference
  /// length) and as the program reads it.
  std::string written;
  int read = 0;
};

/// The warnings about the lines of a task file (its lines in the code page) that a new results
/// file takes over, in the order of the lines.
std::vector<LineWarning> CheckTaskLines(const std::vector<std::string>& fileLines);

/// The task number of a task line as written: its leading digits.
std::string TaskNumberAsWritten(const std::string& line);

}  // namespace tasks
