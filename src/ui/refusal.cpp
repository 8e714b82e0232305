/*
 * Shows a refusal or the text of an internal error and holds the program until a key is pressed;
 * after a refusal the caller goes on, after an internal error an exception leaves.
 */
#include "ui/refusal.hpp"

#include "base/cp437.hpp"
#include "console/errors.hpp"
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

void StopAtNotAFormula(const base::Text<255>& text) {
  console::Write("Syntax!!: ");
  console::Write(text);
  ReadKeyPair();
  throw console::InternalError("internal error: not a formula: " + cp437::ToUtf8(text));
}

}  // namespace ui
