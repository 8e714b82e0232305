// The screen model: our stand-in for the PC text console.
//
// Every screen write of the program goes to this model: 25 rows of 80 cells (40 in the title
// mode), each cell a CP437 byte with a foreground 0-15, a blink bit and a background 0-7; a
// cursor; the current colours; and a text window that clips, wraps and scrolls writes and that
// insert-line and delete-line work inside. A back end mirrors the model to a real terminal;
// tests read it back.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/text.hpp"

namespace console {

using base::Byte;

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

struct Cell {
  Byte ch = ' ';
  Byte fg = 7;  // 0-15
  bool blink = false;
  Byte bg = 0;  // 0-7
  bool operator==(const Cell&) const = default;
};

struct Screen {
  int columns = kScreenColumns;  // 80, or 40 in the title mode
  std::array<std::array<Cell, kScreenColumns>, kScreenRows> cells{};
  // The text window, absolute and inclusive.
  int windowLeft = 1, windowTop = 1, windowRight = kScreenColumns, windowBottom = kScreenRows;
  // The cursor, absolute.
  int cursorX = 1, cursorY = 1;
  // Set when the last write filled the bottom-right cell of the window: the next character
  // scrolls the window first, so that filling the last row never scrolls by itself.
  bool wrapPending = false;
  int textColor = 7;  // 0-15, plus 128 for blinking
  int textBackground = 0;

  const Cell& At(int x, int y) const { return cells[y - 1][x - 1]; }
};

/// The one screen of the program.
Screen& TheScreen();

/// Switches to the 80- or 40-column mode: clears the screen, resets the window and colours.
void SetTextMode(int columns);
/// Restricts output to the window (absolute, inclusive); the cursor goes to its top left.
void Window(int left, int top, int right, int bottom);
/// The whole screen as the window.
void FullWindow();
/// Moves the cursor, relative to the window; positions outside the window are ignored.
void GotoXY(int x, int y);
/// Cursor column and row relative to the window.
int WhereX();
int WhereY();
/// Foreground 0-15, plus 128 for blinking.
void TextColor(int fg);
/// Background 0-7.
void TextBackground(int bg);
/// Writes bytes at the cursor in the current colours, wrapping at the window's right edge and
/// scrolling the window when a character needs the row below its last one.
void Write(std::string_view bytes);
template <int N>
void Write(const base::Text<N>& t) {
  Write(std::string_view(reinterpret_cast<const char*>(t.Data()), t.Length()));
}
void WriteChar(Byte c);
/// Blanks from the cursor to the window's right edge in the current background.
void ClrEol();
/// Clears the window in the current background; cursor to its top left.
void ClrScr();
/// Inserts a blank line at the cursor row of the window; the window's last line is lost.
void InsLine();
/// Deletes the cursor row of the window; a blank line comes in at the bottom.
void DelLine();

/// The bytes of one row (1-25), as many as the mode has columns.
std::string RowBytes(int y);

}  // namespace console
