// Reading a whole line with echo, as the console's own line input does: typed characters are
// shown at the cursor, Backspace takes the last one back, Enter ends the line.
#pragma once

#include <string>

namespace console {

/// Reads one line typed at the cursor, echoed in the current colours. Keeps at most maxLength
/// characters (further characters are not echoed); extended keys and control characters other
/// than Backspace and Enter are ignored. Returns the CP437 bytes typed.
std::string ReadLineWithEcho(int maxLength);

/// A line read by ReadLineOrEscape: the bytes typed, or escaped when Esc gave the input up.
struct LineRead {
  std::string text;
  bool escaped = false;
};
/// ReadLineWithEcho, except that Esc gives the input up (what was typed stays on the screen).
LineRead ReadLineOrEscape(int maxLength);

}  // namespace console
