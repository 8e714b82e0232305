/*
 * Carries out cursor moves, writes, clears and line shifts on one shared Screen. Cells, cursor and
 * window are kept in absolute positions counted from 1; GotoXY, WhereX and WhereY translate to and
 * from the window. Blanks and characters take the colours current at the time, so a later colour
 * change does not touch cells already written.
 */
#include "console/screen.hpp"

namespace console {
namespace {

Screen theScreen;

// WriteChar builds its cells on this too. A textColor of 143 splits into foreground 15 with blink
// on.
Cell BlankCell(const Screen& s) {
  Cell c;
  c.ch = ' ';
  c.fg = static_cast<Byte>(s.textColor & 15);
  c.blink = (s.textColor & 128) != 0;
  c.bg = static_cast<Byte>(s.textBackground & 7);
  return c;
}

void BlankRowPart(Screen& s, int y, int fromX, int toX) {
  Cell blank = BlankCell(s);
  for (int x = fromX; x <= toX; ++x) s.cells[y - 1][x - 1] = blank;
}

void CopyRowPart(Screen& s, int fromY, int toY) {
  for (int x = s.windowLeft; x <= s.windowRight; ++x)
    s.cells[toY - 1][x - 1] = s.cells[fromY - 1][x - 1];
}

// Moves the window's rows from row y down by one; the window's last row is lost.
void ShiftDownFrom(Screen& s, int y) {
  // Bottom row first, so that each row is copied before it is overwritten.
  for (int r = s.windowBottom; r > y; --r) CopyRowPart(s, r - 1, r);
  BlankRowPart(s, y, s.windowLeft, s.windowRight);
}

// Moves the window's rows below row y up by one; a blank row comes in at the bottom.
void ShiftUpFrom(Screen& s, int y) {
  // Runs the other way, since here the source row lies below its target.
  for (int r = y; r < s.windowBottom; ++r) CopyRowPart(s, r + 1, r);
  BlankRowPart(s, s.windowBottom, s.windowLeft, s.windowRight);
}

}  // namespace

Screen& TheScreen() {
  return theScreen;
}

void SetTextMode(int columns) {
  Screen& s = theScreen;
  s.columns = columns == 40 ? 40 : kScreenColumns;
  s.textColor = 7;
  s.textBackground = 0;
  // Needs columns to be set already, as it takes the right edge from there.
  FullWindow();
  // All 80 columns are blanked even in the 40-column mode, so no old cells stay behind.
  for (int y = 1; y <= kScreenRows; ++y) BlankRowPart(s, y, 1, kScreenColumns);
}

void Window(int left, int top, int right, int bottom) {
  Screen& s = theScreen;
  // A window that does not fit is refused whole: the old window and the cursor stay.
  if (left < 1 || top < 1 || right > s.columns || bottom > kScreenRows || left > right ||
      top > bottom)
    return;
  s.windowLeft = left;
  s.windowTop = top;
  s.windowRight = right;
  s.windowBottom = bottom;
  s.cursorX = left;
  s.cursorY = top;
  s.wrapPending = false;
}

void FullWindow() {
  Screen& s = theScreen;
  s.windowLeft = 1;
  s.windowTop = 1;
  s.windowRight = s.columns;
  s.windowBottom = kScreenRows;
  s.cursorX = 1;
  s.cursorY = 1;
  s.wrapPending = false;
}

void GotoXY(int x, int y) {
  Screen& s = theScreen;
  int ax = s.windowLeft + x - 1;
  int ay = s.windowTop + y - 1;
  if (x < 1 || y < 1 || ax > s.windowRight || ay > s.windowBottom) return;
  s.cursorX = ax;
  s.cursorY = ay;
  s.wrapPending = false;
}

int WhereX() {
  return theScreen.cursorX - theScreen.windowLeft + 1;
}
int WhereY() {
  return theScreen.cursorY - theScreen.windowTop + 1;
}

void TextColor(int fg) {
  theScreen.textColor = fg & (128 | 15);
}
void TextBackground(int bg) {
  theScreen.textBackground = bg & 7;
}

void WriteChar(Byte c) {
  Screen& s = theScreen;
  // In a full 80 by 25 window, a character written at (80,25) leaves the cursor there; the next
  // one scrolls, lands at (1,25) and leaves the cursor at column 2.
  if (s.wrapPending) {
    ShiftUpFrom(s, s.windowTop);
    s.cursorX = s.windowLeft;
    s.cursorY = s.windowBottom;
    s.wrapPending = false;
  }
  Cell cell = BlankCell(s);
  cell.ch = c;
  s.cells[s.cursorY - 1][s.cursorX - 1] = cell;
  if (s.cursorX < s.windowRight) {
    ++s.cursorX;
  } else if (s.cursorY < s.windowBottom) {
    s.cursorX = s.windowLeft;
    ++s.cursorY;
  } else {
    s.wrapPending = true;
  }
}

void Write(std::string_view bytes) {
  for (char c : bytes) WriteChar(static_cast<Byte>(c));
}

void ClrEol() {
  Screen& s = theScreen;
  BlankRowPart(s, s.cursorY, s.cursorX, s.windowRight);
}

void ClrScr() {
  Screen& s = theScreen;
  for (int y = s.windowTop; y <= s.windowBottom; ++y)
    BlankRowPart(s, y, s.windowLeft, s.windowRight);
  s.cursorX = s.windowLeft;
  s.cursorY = s.windowTop;
  s.wrapPending = false;
}

void InsLine() {
  Screen& s = theScreen;
  ShiftDownFrom(s, s.cursorY);
  // A pending wrap is dropped, so the next character goes into the cursor's cell without scrolling
  // first.
  s.wrapPending = false;
}

void DelLine() {
  Screen& s = theScreen;
  ShiftUpFrom(s, s.cursorY);
  s.wrapPending = false;
}

std::string RowBytes(int y) {
  const Screen& s = theScreen;
  std::string row;
  for (int x = 1; x <= s.columns; ++x) row += static_cast<char>(s.At(x, y).ch);
  return row;
}

}  // namespace console
