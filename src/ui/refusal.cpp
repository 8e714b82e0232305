#include "ui/refusal.hpp"

#include "console/screen.hpp"
#include "ui/writer.hpp"

namespace ui {

void ShowRefusal(const base::Text<80>& text, const RefusalStyle& style) {
  WriteAt(text, 1, style.row, style.fill ? 80 : 0, kLightBlue, kBlack);
  if (!style.fill) console::ClrEol();
  if (style.beep) Beep();
  if (style.cursorX > 0) console::GotoXY(style.cursorX, style.cursorY);
  ReadKeyPair();
}

}  // namespace ui
