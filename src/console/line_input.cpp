/*
 * Both entry points share one loop that edits the text and the screen together, key by key, until
 * Enter or, where allowed, Esc ends it.
 */
#include "console/line_input.hpp"

#include "console/backend.hpp"
#include "console/screen.hpp"

namespace console {
namespace {

LineRead ReadLine(int maxLength, bool escapable) {
  LineRead read;
  std::string& line = read.text;
  for (;;) {
    KeyPress k = ActiveBackend().ReadKey();
    if (k.Extended()) continue;
    if (k.ch == kKeyEnter) return read;
    if (k.ch == kKeyEsc && escapable) {
      read.escaped = true;
      return read;
    }
    if (k.ch == kKeyBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      // Step back over the last character, blank it, and stay there.
      Screen& s = TheScreen();
      // At the window's left edge the character to blank is at the right end of the row above; in
      // the top left corner the cursor stays put.
      if (s.cursorX > s.windowLeft) {
        --s.cursorX;
      } else if (s.cursorY > s.windowTop) {
        s.cursorX = s.windowRight;
        --s.cursorY;
      }
      s.wrapPending = false;
      int x = WhereX(), y = WhereY();
      WriteChar(' ');
      GotoXY(x, y);
      continue;
    }
    // Esc lands here and is dropped when it may not end the input. Enter and Backspace are handled
    // earlier, so they still work on a full line.
    if (k.ch < ' ' || static_cast<int>(line.size()) >= maxLength) continue;
    line += static_cast<char>(k.ch);
    WriteChar(k.ch);
  }
}

}  // namespace

std::string ReadLineWithEcho(int maxLength) {
  return ReadLine(maxLength, false).text;
}

LineRead ReadLineOrEscape(int maxLength) {
  return ReadLine(maxLength, true);
}

}  // namespace console
