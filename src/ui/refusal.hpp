// The one way a refusal is shown: the reason on a row (the message row unless said otherwise),
// usually a beep, the cursor where the fault is, and a key that is only waited for.
#pragma once

#include "base/text.hpp"
#include "formula/text_ops.hpp"
#include "ui/regions.hpp"

namespace ui {

/// How a refusal is shown.
struct RefusalStyle {
  /// The row of the text; it starts at column 1.
  int row = MessageRow;
  /// Filled with blanks to 80 columns; otherwise the rest of the row is cleared.
  bool fill = true;
  bool beep = true;
  /// Where the cursor waits for the key (screen column and row); 0: where the text left it.
  int cursorX = 0, cursorY = 0;
};

/// Shows the text light blue on black as the style says and waits for a key, which is not taken
/// as a command.
void ShowRefusal(const base::Text<80>& text, const RefusalStyle& style = {});
/// The internal error of a text taken for a formula that is none: "Syntax!!: " and the text
/// where the cursor stands, a key, and the program ends with a run-time error.
[[noreturn]] void StopAtNotAFormula(const base::Text<255>& text);
/// The same when the text operations met such a text; nothing otherwise.
inline void StopIfNotAFormula(const formula::NotAFormula& fault) {
  if (fault.found) StopAtNotAFormula(fault.text);
}

/// A refusal without a beep.
inline RefusalStyle Quietly() {
  RefusalStyle s;
  s.beep = false;
  return s;
}

}  // namespace ui
