/*
 * Gives the other screens their output and key input on top of the console layer. Text goes
 * through ComposeAccents in WriteAt but not in WriteClipped or FillRow, and AskChoice combines
 * WriteAt, ReadKeyPair and Beep into a question. The functions share the console's cursor and
 * current colours, so a call can change where and how the next one writes.
 */
#include "ui/writer.hpp"

#include "base/cp437.hpp"
#include "console/backend.hpp"
#include "console/screen.hpp"

namespace ui {

Text<80> ComposeAccents(const Text<80>& s) {
  Text<80> out;
  int n = s.Length();
  for (int i = 1; i <= n; ++i) {
    Byte c = s[i];
    Byte next = i < n ? s[i + 1] : 0;
    switch (c) {
      case '"':
      case '^': {
        // The vowel before has already looked ahead at this mark, so it is not copied again: o"
        // becomes one letter, while x" stays two.
        Byte before = s[i - 1];
        if (i == 1 || (before != 'a' && before != 'o' && before != 'u')) out.Append(c);
        break;
      }
      case 'a':
        out.Append(next == '"' ? cp437::kSmallAUmlaut : c);
        break;
      case 'u':
        out.Append(next == '"' ? cp437::kSmallUUmlaut : c);
        break;
      case 'o':
        out.Append(next == '"' ? cp437::kSmallOUmlaut : next == '^' ? cp437::kSmallOCircumflex : c);
        break;
      default:
        out.Append(c);
    }
  }
  return out;
}

void WriteAt(const Text<80>& text, int x, int y, int width, int fg, int bg) {
  if (x == 0) x = console::WhereX();
  if (y == 0) y = console::WhereY();
  console::TextColor(fg);
  console::TextBackground(bg);
  // Composing comes before filling, so the width counts what is seen: u" with width 3 gets two
  // blanks, not one.
  Text<80> out = ComposeAccents(text);
  while (out.Length() < width && out.Length() < 80) out.Append(' ');
  console::GotoXY(x, y);
  console::Write(out);
}

void WriteClipped(const Text<255>& text, int x, int y) {
  Text<255> s = text;
  if (x > 80 || s.Length() + x - 1 < 1) return;
  // Cut on the right while the length still counts from column x. With x = -2, 83 characters stay,
  // then the first 3 go and 80 fill the row.
  s.Truncate(81 - x);
  if (x < 1) s.Delete(1, 1 - x);
  console::GotoXY(std::max(1, x), y);
  console::Write(s);
}

void ClearRows(int first, int last, int bg) {
  console::TextBackground(bg);
  for (int r = first; r <= last; ++r) {
    console::GotoXY(1, r);
    console::ClrEol();
  }
}

void FillRow(const Text<80>& pattern, int row, int fg, int bg) {
  // An empty pattern would never move the cursor, and the loop below would not end.
  if (pattern.Empty() || row == 25) return;
  console::TextColor(fg);
  console::TextBackground(bg);
  console::GotoXY(1, row);
  while (console::WhereY() == row && console::WhereX() - 1 + pattern.Length() <= 80)
    console::Write(pattern);
  while (console::WhereY() == row && console::WhereX() <= 80) console::WriteChar(' ');
}

KeyPress ReadKeyPair() {
  return console::ActiveBackend().ReadKey();
}

void Beep() {
  console::ActiveBackend().Bell();
}

KeyPress AskChoice(const Text<80>& text, const Text<80>& answers, int x, int y, int fg, int bg) {
  WriteAt(text, x, y, 0, fg, bg);
  console::ClrEol();
  for (;;) {
    KeyPress k = ReadKeyPair();
    k.ch = UpCase(k.ch);
    if (k.ch != 0 && answers.Contains(k.ch)) return k;
    Beep();
  }
}

}  // namespace ui
