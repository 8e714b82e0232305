// The line editor: every text the student types is typed on one screen row through EditLine.
//
// Function keys and a few unshifted keys give the logical symbols; the editor works in overwrite
// or insert mode and on Enter checks the text by its mode: one formula, a sequent, or plain text
// (no check). A refused text is not returned: the message is shown under the line, the cursor
// goes to the fault and the student corrects it, until the text is accepted or Esc is pressed.
#pragma once

#include <functional>

#include "base/text.hpp"
#include "formula/syntax.hpp"
#include "ui/texts.hpp"

namespace editor {

using base::Text;

enum EditMode { FormulaMode, SequentMode, TextMode };

/// The teacher key F10 of an editor. When it is offered, F10 in FormulaMode calls ask (the
/// caller's question to the built-in teacher about the formula being typed) and does nothing in
/// the other modes; when it is not offered, F10 is an unassigned key.
struct TeacherKey {
  bool offered = true;
  std::function<void()> ask;
};
/// The editor of the file names: no teacher key.
inline const TeacherKey kNoTeacherKey{false, {}};

/// What an editor takes from its caller besides the text.
struct EditorContext {
  /// The task's arities: a formula or a sequent is checked against them and extends them (none
  /// are needed in TextMode).
  formula::Arities* arities = nullptr;
  TeacherKey teacher;
  /// Redraws the task's tree after the help (Alt+H) covered it; none before a task, when the
  /// help viewer clears the area.
  std::function<void()> redrawTree;
};

/// Edits text on the cursor's row from the cursor's column; the caller has already shown it
/// there. ok is set when the text was accepted and cleared after Esc; after Esc text holds what
/// stood at the last Enter (or the initial text). The key help line goes on helpRow and the
/// overwrite/insert label on the row below it, at column 71. Refusals and the help come from
/// the texts.
void EditLine(const ui::Texts& texts, Text<80>& text, EditMode mode, bool& ok, int helpRow,
              const EditorContext& context = {});

/// The text a refusal of the syntax check shows: its message and what follows it.
Text<80> RefusalText(const ui::MessageTable& messages, const formula::SyntaxVerdict& verdict);

/// Whether some key puts the character into a text edited in the mode. In TextMode (the file
/// and student names) these are the letters, the signs . , : \ & = ( ) [ ] and the symbols
/// of the notation; no digit, blank or other sign can be typed.
bool CanBeTyped(base::Byte c, EditMode mode);

/// The key help line of a mode, as shown on the help row.
Text<80> KeyHelpLine(EditMode mode, bool teacherKey);

}  // namespace editor
