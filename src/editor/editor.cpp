/*
 * Runs a one-row line editor that keeps the row in a string whose positions equal screen columns,
 * so the cursor column is also an index into it. EditLine builds an Editor at the current cursor
 * position; its Run alternates between KeyLoop, which applies keys until Enter or Esc, and
 * Accepted, which checks the result. Each key goes through Translate, which either edits the line
 * itself or hands a character on to Insert. A refused text sends control back to KeyLoop with the
 * message on the row below.
 */
#include "editor/editor.hpp"

#include <algorithm>
#include <iterator>

#include "base/cp437.hpp"
#include "console/keys.hpp"
#include "console/screen.hpp"
#include "formula/sequent_check.hpp"
#include "formula/syntax.hpp"
#include "ui/help.hpp"
#include "ui/refusal.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace editor {
namespace {

using base::Byte;
using console::KeyPress;

constexpr int kLabelColumn = 71;
constexpr int kLastColumn = 80;
constexpr int kHelpPage = 4;

// What one key asks the editor to do besides (maybe) inserting a character.
enum class Action { Insert, Ignore, Beep, Enter, Esc };

bool IsInsertable(Byte c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  static constexpr Byte kSymbols[] = {'=',
                                      '(',
                                      ')',
                                      '[',
                                      ']',
                                      ':',
                                      '\\',
                                      '.',
                                      ',',
                                      '&',
                                      cp437::kNot,
                                      cp437::kImplies,
                                      cp437::kForAll,
                                      cp437::kExists,
                                      cp437::kTurnstile};
  return std::find(std::begin(kSymbols), std::end(kSymbols), c) != std::end(kSymbols);
}

// Characters a mode does not take: no turnstile in a formula, and no ".", ":" or backslash in a
// formula or a sequent.
bool Refused(Byte ch, EditMode mode) {
  if (mode == FormulaMode && ch == cp437::kTurnstile) return true;
  return mode != TextMode && (ch == '.' || ch == ':' || ch == '\\');
}

// The symbols of the function keys F1 to F6.
constexpr Byte kFunctionSymbols[] = {cp437::kNot,    '&',           'v', cp437::kImplies,
                                     cp437::kForAll, cp437::kExists};

// The character an ordinary key puts into the text in a mode, or 0 when the key only beeps: the
// digit keys 7, 9, 0 and the keys < > give symbols of the notation.
Byte CharacterOfKey(Byte k, EditMode mode) {
  Byte ch = k;
  switch (k) {
    case '7':
      ch = '&';
      break;
    case '9':
      ch = '(';
      break;
    case '0':
      ch = ')';
      break;
    case '<':
      ch = ',';
      break;
    case '>':
      ch = cp437::kTurnstile;
      break;
    case '.':
      ch = mode == TextMode ? '.' : cp437::kTurnstile;
      break;
    // These three glyph codes count as insertable but are not taken as keys: the turnstile comes
    // from '>' or '.', negation from F1 and implication from F4.
    default:
      // A blank, the other digits, anything unassigned.
      if (!IsInsertable(k) || k == cp437::kTurnstile || k == cp437::kNot || k == cp437::kImplies)
        return 0;
  }
  // The check runs on the mapped character, not on the key: '.' in FormulaMode becomes the
  // turnstile, is refused and gives 0, while in SequentMode it stays.
  return Refused(ch, mode) ? 0 : ch;
}

class Editor {
 public:
  Editor(const ui::Texts& texts, Text<80>& text, EditMode mode, int helpRow,
         const EditorContext& context)
      : texts_(texts),
        text_(text),
        mode_(mode),
        helpRow_(helpRow),
        arities_(context.arities),
        teacher_(context.teacher),
        context_(context) {
    x0_ = console::WhereX();
    y_ = console::WhereY();
    // Padding with x0_ - 1 blanks puts the first character of the text at position x0_. With x0_ =
    // 5 and the text A&B, line_ has 7 characters and the cursor starts at column 8, one past the
    // end.
    line_ = Text<80>::Repeat(' ', x0_ - 1);
    line_.Append(text);
    c_ = text.Length() + x0_;
    if (c_ > kLastColumn) c_ = kLastColumn;
  }

  bool Run() {
    refusal_ = Text<80>();
    ShowLabel();
    for (;;) {
      if (!KeyLoop()) return false;
      // Copied back before the check, so a refused text still reaches the caller if Esc follows.
      text_ = line_.From(x0_);
      if (Accepted()) return true;
      ui::ShowRefusal(refusal_, RefusalRow());
      // Enter as the very first key leaves firstKey_ set; without this the first correction would
      // wipe the refused text.
      firstKey_ = false;
    }
  }

 private:
  // Reads keys until Enter (true) or Esc (false).
  bool KeyLoop() {
    for (;;) {
      ui::WriteAt(KeyHelpLine(mode_, teacher_.offered), 1, helpRow_, 0, ui::kYellow, ui::kBrown);
      console::ClrEol();
      console::GotoXY(c_, y_);
      KeyPress key = ui::ReadKeyPair();
      bool keepFirstKey = false;
      Byte ch = 0;
      Action action = Translate(key, ch, keepFirstKey);
      if (action == Action::Esc) return false;
      if (action == Action::Enter) return true;
      if (action == Action::Beep) ui::Beep();
      if (action == Action::Insert) Insert(ch);
      // Only an offered F10 sets keepFirstKey. After any other key that gets here, even a cursor
      // key or one that beeps, typing edits the existing text instead of replacing it.
      if (!keepFirstKey) firstKey_ = false;
      if (!refusal_.Empty()) {
        ui::ClearRows(y_ + 1, y_ + 1, ui::kBlack);
        refusal_ = Text<80>();
      }
    }
  }

  Action Translate(const KeyPress& key, Byte& ch, bool& keepFirstKey) {
    if (key.Extended()) return ExtendedKey(key.scan, ch, keepFirstKey);
    Byte k = key.ch;
    if (k == console::kKeyEnter) return Action::Enter;
    if (k == console::kKeyEsc) return Action::Esc;
    if (k == console::kKeyBackspace) {
      if (c_ > x0_) {
        --c_;
        line_.Delete(c_, 1);
        ShowFrom(c_);
      }
      return Action::Ignore;
    }
    ch = CharacterOfKey(k, mode_);
    return ch == 0 ? Action::Beep : Action::Insert;
  }

  Action ExtendedKey(Byte scan, Byte& ch, bool& keepFirstKey) {
    // The offset from F1 indexes kFunctionSymbols, so the bound 6 must match its length; F4, for
    // instance, has offset 3 and gives the implication sign.
    if (scan >= console::kScanF1 && scan < console::kScanF1 + 6) {
      ch = kFunctionSymbols[scan - console::kScanF1];
      return Refused(ch, mode_) ? Action::Beep : Action::Insert;
    }
    switch (scan) {
      case console::kScanF10:
        if (!teacher_.offered) return Action::Beep;
        if (mode_ == FormulaMode && teacher_.ask) teacher_.ask();
        // After a question to the teacher, the next typed character may still replace the whole
        // initial text.
        keepFirstKey = true;
        return Action::Ignore;
      case console::kScanAltH:
        ui::HelpViewer(texts_.help, kHelpPage, context_.redrawTree);
        Repaint();
        return Action::Ignore;
      case console::kScanLeft:
        if (c_ > x0_) --c_;
        return Action::Ignore;
      case console::kScanRight:
        if (c_ <= line_.Length() && c_ < kLastColumn) ++c_;
        return Action::Ignore;
      case console::kScanIns:
        overwrite_ = !overwrite_;
        ShowLabel();
        return Action::Ignore;
      case console::kScanDel:
        if (c_ <= line_.Length()) {
          line_.Delete(c_, 1);
          ShowFrom(c_);
        }
        return Action::Ignore;
      default:
        return Action::Beep;
    }
  }

  // Changes line_ and the screen together, so that they agree without a full redraw. The first key
  // replaces the whole text, overwrite mode changes one cell, and insert mode shifts the tail and
  // so must rewrite it.
  void Insert(Byte ch) {
    SetTextColours();
    if (firstKey_) {
      c_ = x0_;
      line_ = Text<80>::Repeat(' ', x0_ - 1);
      line_.Append(ch);
      console::GotoXY(x0_, y_);
      console::WriteChar(ch);
      for (int x = x0_ + 1; x <= kLastColumn; ++x) console::WriteChar(' ');
      firstKey_ = false;
    } else if (overwrite_) {
      if (c_ <= line_.Length()) {
        line_.Set(c_, ch);
      } else {
        line_.Append(ch);
      }
      console::GotoXY(c_, y_);
      console::WriteChar(ch);
    } else {
      line_.Insert(ch, c_);
      console::GotoXY(c_, y_);
      console::Write(line_.From(c_));
    }
    if (c_ < kLastColumn) ++c_;
  }

  bool Accepted() {
    switch (mode_) {
      case TextMode:
        return true;
      case FormulaMode:
      case SequentMode: {
        // The formula check gets the bare text and the sequent check the padded line; both get
        // x0_, and the verdict's column is then used as a screen column. arities_ is dereferenced
        // here, so these two modes need a context with arities.
        const formula::SyntaxVerdict verdict = mode_ == FormulaMode
                                                   ? formula::CheckFormula(text_, x0_, *arities_)
                                                   : formula::CheckSequent(line_, x0_, *arities_);
        if (verdict.ok) return true;
        refusal_ = RefusalText(texts_.messages, verdict);
        if (!verdict.keepCursor) PlaceCursor(verdict.column);
        return false;
      }
    }
    return true;
  }

  // Keeps the cursor within x0_ to 80 whatever column the check reports: with x0_ = 5, column 3
  // becomes 5 and column 95 becomes 80.
  void PlaceCursor(int column) {
    if (column < x0_) column = x0_;
    if (column > kLastColumn) column = kLastColumn;
    c_ = column;
  }

  void SetTextColours() {
    console::TextColor(ui::kYellow);
    console::TextBackground(ui::kBlack);
  }

  // Writes the line from a column to its end and clears the rest of the row.
  void ShowFrom(int column) {
    SetTextColours();
    console::GotoXY(column, y_);
    console::Write(line_.From(column));
    // A line that fills the row can leave the cursor on the next row, where ClrEol would erase the
    // wrong one.
    if (console::WhereY() == y_) console::ClrEol();
  }

  // The help viewer may have covered the input line or the label: show them again.
  void Repaint() {
    ShowFrom(x0_);
    ShowLabel();
  }

  void ShowLabel() {
    // The width of 10 takes columns 71 to 80, so the shorter word also covers the longer one it
    // replaces.
    ui::WriteAt(Text<80>(overwrite_ ? "overwrite" : "insert"), kLabelColumn, helpRow_ + 1, 10,
                ui::kYellow, ui::kBrown);
  }

  // A refusal is shown on the row under the line, without a beep, and goes with the next key.
  ui::RefusalStyle RefusalRow() const {
    ui::RefusalStyle style = ui::Quietly();
    style.row = y_ + 1;
    return style;
  }

  const ui::Texts& texts_;
  Text<80>& text_;
  EditMode mode_;
  int helpRow_;
  formula::Arities* arities_;
  // teacher_ and context_ refer to the caller's context, which must outlive the editor; EditLine
  // ensures this by keeping the editor local to its call.
  const TeacherKey& teacher_;
  const EditorContext& context_;
  // The text of the refusal on the row under the line, empty when none is shown.
  Text<80> refusal_;
  Text<80> line_;
  int x0_ = 1, y_ = 1, c_ = 1;
  bool firstKey_ = true;
  bool overwrite_ = true;
};

}  // namespace

bool CanBeTyped(Byte c, EditMode mode) {
  // 0 is what CharacterOfKey returns for a key that only beeps, so without this test it would
  // match such a key.
  if (c == 0) return false;
  // Tries every key code through the mapping the editor itself uses, so the answer follows any
  // change there. The function keys are a separate source: negation, for example, is found only in
  // the second loop.
  for (int k = 1; k <= 255; ++k)
    if (CharacterOfKey(static_cast<Byte>(k), mode) == c) return true;
  for (Byte symbol : kFunctionSymbols)
    if (symbol == c && !Refused(symbol, mode)) return true;
  return false;
}

Text<80> KeyHelpLine(EditMode mode, bool teacherKey) {
  Text<80> line("<Esc> <Alt>+Help");
  if (mode == TextMode) return line;
  line.Append("  Formula:(F1=");
  line.Append(cp437::kNot);
  line.Append(" F2=& F3=v F4=");
  line.Append(cp437::kImplies);
  line.Append(" F5=");
  line.Append(cp437::kForAll);
  line.Append(" F6=");
  line.Append(cp437::kExists);
  line.Append(")");
  if (mode == FormulaMode && teacherKey) line.Append("   F10-Teacher)");
  if (mode == SequentMode) line.Append("  Sequent:(, >)");
  return line;
}

Text<80> RefusalText(const ui::MessageTable& messages, const formula::SyntaxVerdict& verdict) {
  return messages[verdict.messageNumber] + verdict.after;
}

void EditLine(const ui::Texts& texts, Text<80>& text, EditMode mode, bool& ok, int helpRow,
              const EditorContext& context) {
  Editor editor(texts, text, mode, helpRow, context);
  ok = editor.Run();
}

}  // namespace editor
