// What makes a task file hard to use for a student although its tasks are fine: a name that the
// program's name prompt cannot take, and a text that the program reads in another encoding than
// the one it was written in. The teacher's check reports both before the file is handed out.
#pragma once

#include <string>
#include <string_view>

#include "base/cp437.hpp"

namespace tasks {

/// Why a task file cannot be chosen by its name in the program.
enum class NameFault {
  kNone,
  /// The name has no ".": a name typed without one gets ".TSK", so this file is never named.
  kNoDot,
  /// A character of the name cannot be typed in the name prompt (a digit, a blank, "-", "_").
  kCannotType,
  /// The name is longer than the prompt's 80 columns.
  kTooLong,
  /// The name holds a character that code page 437 lacks, or bytes that are not UTF-8: no name
  /// the student types leads to it.
  kNotCodePage,
};

/// The verdict on a task file's name.
struct NameCheck {
  NameFault fault = NameFault::kNone;
  /// For kCannotType and kNotCodePage: the first such character.
  char32_t character = 0;
};

/// Whether a student can choose the task file of this name (its last part, as the file system
/// holds it, in UTF-8) in the program's task-file prompt. A name may be typed in another case
/// and without ".TSK", as the program finds it.
NameCheck CheckTaskFileName(std::string_view nameOnDisk);

/// Why the program reads a task file otherwise than it was most likely written.
enum class EncodingFault {
  kNone,
  /// Symbols of the notation in UTF-8, but not valid UTF-8 throughout: the program reads all of
  /// it in the code page.
  kBrokenUtf8,
  /// Valid UTF-8 with characters beyond ASCII, none of them a symbol of the notation and no byte
  /// order mark: the program reads it in the code page, where they show as other characters.
  kUtf8WithoutSymbols,
};

/// The verdict on a task file's encoding.
struct EncodingCheck {
  EncodingFault fault = EncodingFault::kNone;
  /// The line (from 1) the fault shows in first.
  int line = 0;
  /// For kUtf8WithoutSymbols: that line as the teacher wrote it and as the program shows it,
  /// both in UTF-8.
  std::string written;
  std::string shown;
};

/// Checks how a task file's bytes were read (read = cp437::ReadAsCodePage(bytes)).
EncodingCheck CheckTaskFileEncoding(std::string_view bytes, const cp437::CodePageText& read);

}  // namespace tasks
