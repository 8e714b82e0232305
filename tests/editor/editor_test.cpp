// The line editor on the screen model, driven by keys.
#include "editor/editor.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "console/backend.hpp"
#include "console/screen.hpp"
#include "formula/syntax.hpp"
#include "harness/session.hpp"
#include "ui/texts.hpp"

namespace {

using harness::M;
using harness::T;
using harness::Utf8;
using namespace editor;

// The edited line. The row below it takes the refusal messages, and the row below kHelpRow takes
// the insert or overwrite label.
constexpr int kRow = 11;
constexpr int kHelpRow = 9;

// Runs the editor on a key script and keeps what it leaves behind: the text, the ok flag, the
// bells and the calls to the teacher. Tests read Result after the editor has returned, and Shown
// when the script stops in the middle of a line.
class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    console::SetTextMode(80);
    // Refusals are compared with the message texts, so these must be loaded before a line is
    // edited.
    ui::ParseMessages(texts_.messages, harness::TestMessageFile(), "PREDMSG.ENG");
  }
  void TearDown() override { console::SetBackend(nullptr); }

  // Edits from column x0 with the given initial text; returns false while the editor is still
  // waiting for keys when the script runs out.
  bool Edit(std::string_view initialUtf8, std::string_view keys, EditMode mode, int x0 = 1,
            bool teacherKey = true) {
    backend_ = console::MemoryBackend(*console::ParseKeys(keys));
    console::SetBackend(&backend_);
    text_ = Text<80>(T(initialUtf8));
    console::GotoXY(x0, kRow);
    console::Write(text_);
    // EditLine is not told the column; it starts where the cursor stands, so the cursor goes back
    // to the front of the offered text.
    console::GotoXY(x0, kRow);
    // Cleared so that success in an earlier edit of the same test cannot be mistaken for this
    // one's.
    ok_ = false;
    try {
      const TeacherKey key{true, [this] { ++asked_; }};
      EditLine(texts_, text_, mode, ok_, kHelpRow,
               {&arities_, teacherKey ? key : kNoTeacherKey, {}});
      // Reached after an accepted Enter and after Esc alike; ok_ tells the two apart.
      return true;
    } catch (const console::ScriptEnded&) {
      return false;
    }
  }
  std::string Shown(int y = kRow) {
    std::string row = console::RowBytes(y);
    // On a blank row the search gives npos, and npos + 1 is 0, so the whole row is erased and the
    // result is empty.
    row.erase(row.find_last_not_of(' ') + 1);
    return Utf8(row);
  }
  std::string Result() { return Utf8(text_); }

  ui::Texts texts_;
  formula::Arities arities_;
  console::MemoryBackend backend_;
  Text<80> text_;
  bool ok_ = false;
  // Edit does not reset this count; a test that runs several edits has to zero it or reckon with
  // the sum.
  int asked_ = 0;
};

TEST_F(EditorTest, TheFirstLetterReplacesTheOfferedText) {
  ASSERT_TRUE(Edit("P&Q", "R<Enter>", FormulaMode));
  EXPECT_TRUE(ok_);
  EXPECT_EQ(Result(), "R");
  EXPECT_EQ(Shown(), "R");
}

TEST_F(EditorTest, MovingOrAnUnassignedKeyFirstKeepsTheOfferedText) {
  // None of these keys may start the replacing of the offered text. Three further Lefts bring the
  // cursor to the start from wherever the first key put it, so R lands before or on the P and the
  // & survives.
  for (std::string first : {"<Left>", "<Right>", "<BS>", "<Ins>", "<Home>", " "}) {
    ASSERT_TRUE(Edit("P&Q", first + "<Left><Left><Left>R<Enter>", TextMode)) << first;
    EXPECT_TRUE(ok_) << first;
    EXPECT_NE(Result().find('R'), std::string::npos) << first << " gave " << Result();
    EXPECT_NE(Result().find('&'), std::string::npos) << first << " gave " << Result();
  }
  asked_ = 0;
  ASSERT_TRUE(Edit("P&Q", "<F10>R<Enter>", FormulaMode));  // F10 keeps the replacing state
  EXPECT_EQ(Result(), "R");
  EXPECT_EQ(asked_, 1);  // the teacher was asked
}

TEST_F(EditorTest, EnterFirstChecksTheOfferedText) {
  // Enter as the first key takes the offered text as it stands instead of replacing it with an
  // empty line.
  ASSERT_TRUE(Edit("A├A", "<Enter>", SequentMode));
  EXPECT_TRUE(ok_);
  EXPECT_EQ(Result(), "A├A");
}

TEST_F(EditorTest, KeysGiveTheSymbolsByMode) {
  struct Case {
    EditMode mode;
    std::string keys;
    std::string text;
    int beeps;
  };
  // The same key depends on the mode: a full stop gives ├ in a sequent, stays a full stop in text
  // and beeps in a formula. Keys without a meaning beep and add nothing, so x 1234568 leaves x and
  // 8 beeps, one for the blank and one for each of the seven digits.
  const Case cases[] = {
      {SequentMode, "A>A<Enter>", "A├A", 0},
      {SequentMode, "A.A<Enter>", "A├A", 0},
      {FormulaMode, "A>.<F4>B<Enter>", "A»B", 2},
      {TextMode, "a.b>c<Enter>", "a.b├c", 0},
      {SequentMode, "<F1>A<lt>B>7<F2><F3><F5><F6><Enter>", "",
       0},  // typed, then refused: checked below
      {TextMode, "x 1234568<Enter>", "x", 8},
      {TextMode, "790<lt><Enter>", "&(),", 0},
      {SequentMode, "A:\\>B<Enter>", "A├B", 2},
  };
  for (const Case& c : cases) {
    bool finished = Edit("", c.keys, c.mode);
    if (c.text.empty()) continue;
    ASSERT_TRUE(finished) << c.keys;
    EXPECT_EQ(Result(), c.text) << c.keys;
    EXPECT_EQ(backend_.Bells(), c.beeps) << c.keys;
  }
  // Without Enter nothing is checked, so the row still shows the raw symbols. Both 7 and F2 give
  // &, hence the two in a row.
  Edit("", "<F1>A<lt>B>7<F2><F3><F5><F6>", SequentMode);
  EXPECT_EQ(Shown(), "¬A,B├&&vÅÉ");
}

TEST_F(EditorTest, TypedOrPastedSymbolsAreTheirKeys) {
  // The logic books' symbols and the code page's own, as the terminal reads them, in every mode.
  struct Case {
    EditMode mode;
    std::string typed;
    std::string text;
    int beeps;
  };
  // Symbols of the books are stored as the code page's own: ∧ becomes & and ∀ becomes Å. One that
  // the mode does not allow costs a beep and is dropped.
  const Case cases[] = {
      {SequentMode, "¬A∧B→C⊢C∨¬A", "¬A&B»C├Cv¬A", 0},
      {SequentMode, "∀xP[x]⊢∃xP[x]", "ÅxP[x]├ÉxP[x]", 0},
      {SequentMode, "¬A»B├B", "¬A»B├B", 0},
      {FormulaMode, "¬A∧B→C⊢", "¬A&B»C", 1},  // no turnstile in a formula
      {TextMode, "a→b⊢c¬", "a»b├c¬", 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Edit("", harness::Typed(c.typed) + "<Enter>", c.mode)) << c.typed;
    EXPECT_EQ(Result(), c.text) << c.typed;
    EXPECT_EQ(backend_.Bells(), c.beeps) << c.typed;
  }
}

// Compares CanBeTyped with the editor itself, so a change to the keys of one that is not made in
// the other fails here.
TEST_F(EditorTest, CanBeTypedTellsWhatTheKeysPutIntoTheText) {
  // Every ordinary key and F1 to F6, each through the editor on its own.
  std::vector<console::KeyPress> keys;
  // The three keys left out end the line or take a character back, so they put nothing into the
  // text.
  for (int k = 1; k <= 255; ++k)
    if (k != console::kKeyEnter && k != console::kKeyEsc && k != console::kKeyBackspace)
      keys.push_back(console::OrdinaryKey(static_cast<base::Byte>(k)));
  for (int f = 0; f < 6; ++f)
    keys.push_back(console::ExtendedKey(static_cast<base::Byte>(console::kScanF1 + f)));
  for (EditMode mode : {TextMode, FormulaMode, SequentMode}) {
    std::array<bool, 256> typed{};
    for (const console::KeyPress& key : keys) {
      // The script is a single key: the editor handles it, finds no more keys and stops with its
      // character in column 1.
      backend_ = console::MemoryBackend({key});
      console::SetBackend(&backend_);
      console::GotoXY(1, kRow);
      // Wipes the character of the previous key, which would otherwise be counted again for a key
      // that types nothing. Filling 80 columns moves the cursor to the next row, hence the second
      // GotoXY.
      console::Write(Text<80>::Repeat(' ', 80));
      console::GotoXY(1, kRow);
      text_ = Text<80>();
      try {
        EditLine(texts_, text_, mode, ok_, kHelpRow, {&arities_, kNoTeacherKey, {}});
      } catch (const console::ScriptEnded&) {
      }
      const base::Byte shown = console::RowBytes(kRow)[0];
      // A blank cell means that nothing was typed, so a blank itself counts as a character that
      // cannot be typed.
      if (shown != ' ') typed[shown] = true;
    }
    // Going through the 256 bytes catches errors both ways: characters wrongly promised and
    // characters wrongly denied.
    for (int c = 0; c < 256; ++c)
      EXPECT_EQ(CanBeTyped(static_cast<base::Byte>(c), mode), typed[c]) << mode << " " << c;
  }
  std::string names;
  for (int c = 1; c < 256; ++c)
    if (CanBeTyped(static_cast<base::Byte>(c), TextMode)) names += static_cast<char>(c);
  // The characters come in byte order, which puts the symbols last. Digits, < and > are missing
  // because their keys give other symbols or beep.
  EXPECT_EQ(Utf8(names), "&(),.:=ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]abcdefghijklmnopqrstuvwxyzÅÉ¬»├");
}

TEST_F(EditorTest, InsertModeInsertsAndTheLabelSaysSo) {
  // Left puts the cursor on the C; in insert mode B pushes it aside, while the same keys without
  // Ins overwrite it. The second edit also shows that insert mode does not carry over from the
  // first.
  Edit("", "AC<Left><Ins>B", TextMode);
  EXPECT_EQ(Shown(), "ABC");
  EXPECT_EQ(Utf8(console::RowBytes(kHelpRow + 1).substr(70, 10)), "insert    ");
  Edit("", "AC<Left>B", TextMode);
  EXPECT_EQ(Shown(), "AB");
  EXPECT_EQ(Utf8(console::RowBytes(kHelpRow + 1).substr(70, 10)), "overwrite ");
  EXPECT_EQ(console::TheScreen().At(71, kHelpRow + 1).bg, 6);
}

TEST_F(EditorTest, DeleteAndBackspaceRedrawTheRest) {
  // Two Lefts put the cursor on C. Del takes the C, backspace takes the B before it, and D moves
  // up to join the A.
  ASSERT_TRUE(Edit("", "ABCD<Left><Left><Del><BS><Enter>", TextMode));
  EXPECT_EQ(Result(), "AD");
  EXPECT_EQ(Shown(), "AD");
}

TEST_F(EditorTest, TheCursorStaysWithinTheTextAndTheRow) {
  Edit("AB", "<Right><Right><Right><Right>", TextMode, 5);
  EXPECT_EQ(console::TheScreen().cursorX, 7);  // one past the end
  Edit("AB", "<Left><Left><Left><Left>", TextMode, 5);
  EXPECT_EQ(console::TheScreen().cursorX, 5);  // never left of the start column
  // From column 75 there is room for 6 characters; the cursor must stop in column 80 and not wrap
  // to the next row as plain writing would.
  Edit("", std::string(80, 'x'), TextMode, 75);
  EXPECT_EQ(console::TheScreen().cursorX, 80);
  EXPECT_EQ(console::TheScreen().cursorY, kRow);
}

TEST_F(EditorTest, KeyHelpLinesByMode) {
  EXPECT_EQ(Utf8(KeyHelpLine(TextMode, true)), "<Esc> <Alt>+Help");
  EXPECT_EQ(Utf8(KeyHelpLine(FormulaMode, true)),
            "<Esc> <Alt>+Help  Formula:(F1=¬ F2=& F3=v F4=» F5=Å F6=É)   F10-Teacher)");
  EXPECT_EQ(Utf8(KeyHelpLine(FormulaMode, false)),
            "<Esc> <Alt>+Help  Formula:(F1=¬ F2=& F3=v F4=» F5=Å F6=É)");
  EXPECT_EQ(Utf8(KeyHelpLine(SequentMode, true)),
            "<Esc> <Alt>+Help  Formula:(F1=¬ F2=& F3=v F4=» F5=Å F6=É)  Sequent:(, >)");
  // An empty script stops the editor at its first wait for a key, by which time the help line is
  // drawn.
  Edit("", "", SequentMode);
  EXPECT_EQ(Shown(kHelpRow), Utf8(KeyHelpLine(SequentMode, true)));
  EXPECT_EQ(console::TheScreen().At(80, kHelpRow).bg, 6);
}

TEST_F(EditorTest, F10WithoutTheTeacherKeyIsAnUnassignedKey) {
  Edit("", "<F10>", FormulaMode, 1, false);
  EXPECT_EQ(backend_.Bells(), 1);
  EXPECT_EQ(asked_, 0);
  // Here F10 does nothing at all: there is no beep, and the callback is not run although it was
  // supplied.
  Edit("", "<F10>", SequentMode, 1, true);  // the teacher answers only for a formula
  EXPECT_EQ(backend_.Bells(), 0);
  EXPECT_EQ(asked_, 0);
}

TEST_F(EditorTest, SequentRefusalsShowTheMessageAndPlaceTheCursor) {
  struct Case {
    std::string typed;
    msg::Number message;
    int column;  // where the cursor goes, for a line typed from column 3
  };
  // The columns count from 3: in A>B>C the A is in 3, the first turnstile in 4, B in 5 and the
  // second turnstile in 6.
  const Case cases[] = {
      {"A&B", msg::kNotOneTurnstile, 3},    // no turnstile: the start column
      {"A>B>C", msg::kNotOneTurnstile, 6},  // two: the last one
      {"A,,B>C", msg::kEmptyFormula, 5},    // the comma that ends the empty formula
      {",A>B", msg::kEmptyFormula, 3},
      {"A>", msg::kNoSuccedent, 5},  // the cursor stays one past the end
      {"A>B<F4>", msg::kFormulaMissing, 6},
      {"P(x)>P", msg::kRoundArguments, 4},
  };
  for (const Case& c : cases) {
    std::string keys;
    for (size_t i = 0; i < c.typed.size(); ++i) {
      // The key < types the comma, and <lt> is its name in a script. A < already in the typed text
      // is copied unchanged, so <F4> remains one key.
      if (c.typed[i] == ',') {
        keys += "<lt>";
      } else {
        keys += c.typed[i];
      }
    }
    // False means that the editor did not accept the line and was still waiting for a key when the
    // script ended.
    ASSERT_FALSE(Edit("", keys + "<Enter>", SequentMode, 3)) << c.typed;
    std::string expected = M(c.message) + (c.message == msg::kNotOneTurnstile ? "├" : "");
    EXPECT_EQ(Shown(kRow + 1), expected) << c.typed;
    EXPECT_EQ(console::TheScreen().At(1, kRow + 1).fg, 9) << c.typed;
    // The same line again with one more key, since the cursor goes to the fault after the message
    // has been dismissed.
    ASSERT_FALSE(Edit("", keys + "<Enter>x", SequentMode, 3))
        << c.typed;  // the key that dismisses it
    EXPECT_EQ(console::TheScreen().cursorX, c.column) << c.typed;
    EXPECT_EQ(Shown(kRow + 1), expected) << c.typed;  // stays until the next key
  }
  // A comma within square brackets separates arguments and not formulas, so this line is accepted.
  ASSERT_TRUE(Edit("", "R[x<lt>y]>R[x<lt>y]<Enter>", SequentMode, 3));
  EXPECT_TRUE(ok_);
}

TEST_F(EditorTest, ARefusalDisappearsWithTheKeyAfterTheDismissingKey) {
  // A alone has no turnstile and is refused. The x dismisses the message without being typed, and
  // Right then clears the message row.
  ASSERT_FALSE(Edit("", "A<Enter>x<Right>", SequentMode));
  EXPECT_EQ(Shown(kRow + 1), "");
  EXPECT_EQ(Shown(), "A");  // the dismissing key was discarded
}

TEST_F(EditorTest, EscReturnsTheTextOfTheLastEnter) {
  ASSERT_TRUE(Edit("P", "Q<Esc>", FormulaMode));
  EXPECT_FALSE(ok_);
  EXPECT_EQ(Result(), "P");
  // Enter stores Q» even though the line is refused for its missing right side, so Esc returns
  // that and not the P first offered.
  ASSERT_TRUE(Edit("P", "Q<F4><Enter>x<Esc>", FormulaMode));
  EXPECT_FALSE(ok_);
  EXPECT_EQ(Result(), "Q»");
}

TEST_F(EditorTest, HelpDoesNotLoseTheLine) {
  // Esc closes the help and not the editor: Edit gives false because the editor is waiting for
  // keys again, with its line redrawn.
  ASSERT_FALSE(Edit("", "AB<A-h><Esc>", TextMode));
  EXPECT_EQ(Shown(), "AB");
}

}  // namespace
