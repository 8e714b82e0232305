// The console primitives every part of the program writes and reads through: a positioned
// writer that fills to a width and composes accented vowels, a writer clipped to the visible
// columns, row clearing and filling, key pairs, the beep and a question with fixed answers.
#pragma once

#include <algorithm>
#include <cstdint>

#include "base/text.hpp"
#include "console/keys.hpp"

namespace ui {

using base::Byte;
using base::Text;
using console::KeyPress;

/// Writes text (cut to 80) at column x, row y (0: the cursor's column or row), filled with blanks
/// to width characters, in fg on bg, which stay the current colours. A vowel a, o, u followed by
/// a double quote or "^" is written as one accented letter.
void WriteAt(const Text<80>& text, int x, int y, int width, int fg, int bg);
/// Writes text as if its first character stood at column x (which may lie outside 1-80); only
/// the part inside columns 1-80 is written, in the current colours.
void WriteClipped(const Text<255>& text, int x, int y);
/// Clears rows first to last to background bg; the text colour is unchanged.
void ClearRows(int first, int last, int bg);
/// Fills one row with copies of the pattern, then blanks, in fg on bg. Never row 25.
void FillRow(const Text<80>& pattern, int row, int fg, int bg);
/// Waits for one key: (character, blank) or (0, scan code).
KeyPress ReadKeyPair();
/// One tone.
void Beep();
/// Shows the question and waits until one of the answer letters is pressed (other keys beep);
/// returns that letter in upper case. The question stays on the screen.
KeyPress AskChoice(const Text<80>& text, const Text<80>& answers, int x, int y, int fg, int bg);

/// The composed output of WriteAt for a text, before filling (exposed for tests).
Text<80> ComposeAccents(const Text<80>& text);

/// Upper case of an ASCII letter; other bytes unchanged.
inline Byte UpCase(Byte c) {
  return c >= 'a' && c <= 'z' ? static_cast<Byte>(c - 'a' + 'A') : c;
}

inline std::int16_t Min16(std::int16_t a, std::int16_t b) {
  return std::min(a, b);
}
inline std::int16_t Max16(std::int16_t a, std::int16_t b) {
  return std::max(a, b);
}

}  // namespace ui
