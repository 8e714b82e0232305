/*
 * Tests the equality rule R= on two levels. The first calls rules::CheckEqualityStep directly with
 * a formula, two letters and a succedent, and compares the verdict, the place and the letter it
 * reports. The second drives the whole step with scripted keys, through the dialogue to new
 * premises, a refusal or Esc. A script that runs out ends in console::ScriptEnded, which stops the
 * dialogue in the middle and leaves the screen and cursor to be inspected.
 */
#include "rules/equality.hpp"

#include <string>
#include <vector>

#include "menu/fixture.hpp"

namespace {

using rulestest::RuleStepTest;

struct FitCase {
  std::string formula;
  char a, b;
  std::string succedent;
  msg::Number message;
  // Counted from 1 in characters of the program's one-byte text, where Å is a single one: in
  // ÅyP[y] the captured y is number 5. It may lie one past the end of the succedent: P[x]&Q
  // against P[y] differs at 5, after the four characters of P[y].
  int position;
  // The variable the message is about: a when it is bound, b when it would be captured, otherwise
  // blank.
  char letter;
};

TEST(EqualityStepTest, TheSuccedentMustBeTheFormulaWithBPutForSomeFreeA) {
  const msg::Number ok = msg::kNone, mismatch = msg::kEqualityMismatch,
                    nothing = msg::kEqualityNothingPut, bound = msg::kEqualityBoundA,
                    captured = msg::kEqualityCapturedB;
  const std::vector<FitCase> cases = {
      {"P[x]", 'x', 'y', "P[y]", ok, 0, ' '},
      {"R[x,x]", 'x', 'y', "R[x,y]", ok, 0, ' '},  // some occurrences are enough
      {"R[x,y]", 'x', 'y', "R[y,y]", ok, 0, ' '},
      {"x=z", 'x', 'y', "y=z", ok, 0, ' '},
      {"P[x]&ÅyQ[x]", 'x', 'y', "P[y]&ÅyQ[x]", ok, 0, ' '},
      {"P[y]", 'x', 'y', "P[y]", nothing, 1, ' '},
      {"P[x]", 'x', 'x', "P[x]", nothing, 1, ' '},
      {"Q[x]", 'x', 'y', "P[y]", mismatch, 1, ' '},
      {"P[x]", 'x', 'z', "P[y]", mismatch, 3, ' '},
      {"P[y]", 'x', 'y', "P[x]", mismatch, 3, ' '},  // the other way round
      {"P[x]&Q", 'x', 'y', "P[y]", mismatch, 5, ' '},
      {"P[x]", 'x', 'y', "P[y]&Q", mismatch, 5, ' '},
      {"ÅxP[x]", 'x', 'y', "ÅxP[y]", bound, 5, 'x'},
      {"ÅxP[x]", 'x', 'y', "ÅyP[y]", bound, 2, 'x'},  // a quantifier's variable is never replaced
      {"ÅyP[x]", 'x', 'y', "ÅyP[y]", captured, 5, 'y'},
      {"P[x]&ÅyQ[x]", 'x', 'y', "P[y]&ÅyQ[y]", captured, 10, 'y'},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.formula + " " + c.a + " " + c.b + " " + c.succedent);
    const rules::EqualityFit fit =
        rules::CheckEqualityStep(harness::T(c.formula), static_cast<base::Byte>(c.a),
                                 static_cast<base::Byte>(c.b), harness::T(c.succedent));
    EXPECT_EQ(fit.message, c.message);
    // Rows that fit carry 0 and a blank only as fillers, so place and letter are compared for
    // refusals alone.
    if (c.message != msg::kNone) {
      EXPECT_EQ(fit.position, c.position);
      EXPECT_EQ(fit.letter, c.letter);
    }
  }
}

class EqualityRuleTest : public RuleStepTest {};

TEST_F(EqualityRuleTest, TheStudentTypesAOfAAndTheTerms) {
  struct Case {
    std::string sequent;
    std::string keys;
    std::vector<std::string> premises;
  };
  // The cursor starts behind the text, so two Lefts in P[y] reach the y, and the x typed there
  // overwrites it. Typing at once, as in R[x,y], replaces the whole text. For (P[y]&Q) the editor
  // holds P[y]&Q without the outer parentheses, which is why four Lefts reach the y.
  const std::vector<Case> cases = {
      // The editor starts from the succedent: the student changes b back into a where it goes.
      {"x=y,P[x]├P[y]", "<Left><Left>x<Enter>xy", {"x=y,P[x]├P[x]", "x=y,P[x]├x=y"}},
      {"├R[y,y]", "R[x,y]<Enter>xy", {"├R[x,y]", "├x=y"}},
      {"├(P[y]&Q)", "<Left><Left><Left><Left>x<Enter>xy", {"├P[x]&Q", "├x=y"}},
      {"S├z=y", "x=y<Enter>xz", {"S├x=y", "S├x=z"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequent + " " + c.keys);
    proof = {};
    tree::ProofNode* root = Start(c.sequent, 2);
    ASSERT_TRUE(Step(14, c.keys));
    EXPECT_EQ(Premises(root), c.premises);
    EXPECT_EQ(harness::Utf8(root->ruleName), "R=");
    EXPECT_TRUE(application.ruleAreaChanged);
    EXPECT_EQ(Row(10), "");
    EXPECT_EQ(Beeps(), 0);
  }
}

TEST_F(EqualityRuleTest, TheDialogueUsesTheRowsBelowTheSecondBlock) {
  Start("├P[y]", 2);
  EXPECT_THROW(Step(14, ""), console::ScriptEnded);
  EXPECT_EQ(Row(2).rfind("Γ├¬¬A   Γ├A   ", 0), 0u) << Row(2);  // the second block moved up
  EXPECT_EQ(Row(8), "A[a]=P[y]");
  EXPECT_EQ(Row(10), Msg(msg::kRuleAreaTaken));
  // A[a]=P[y] takes nine columns, so the cursor waits in the tenth, behind the succedent offered
  // for editing.
  EXPECT_EQ(CursorX(), 10);
  EXPECT_EQ(CursorY(), 8);

  Start("├P[y]", 2);
  EXPECT_THROW(Step(14, "P[x]<Enter>"), console::ScriptEnded);
  EXPECT_EQ(Row(9), "a=");
  Start("├P[y]", 2);
  EXPECT_THROW(Step(14, "P[x]<Enter>x"), console::ScriptEnded);
  EXPECT_EQ(Row(9), "a=x  b=");
}

TEST_F(EqualityRuleTest, AStepThatDoesNotFitIsRefusedWithTheCursorOnThePlace) {
  struct Case {
    std::string sequent;
    std::string keys;
    std::string message;
    // Counts the turnstile and any outer parenthesis too: in ├(P[y]&Q) the formula inside starts
    // at 3.
    int position;  // in the sequent
  };
  const std::vector<Case> cases = {
      {"├P[y]", "Q[x]<Enter>xy", Msg(msg::kEqualityMismatch), 2},
      {"├P[y]", "<Enter>xy", Msg(msg::kEqualityNothingPut), 2},
      {"├(P[y]&Q)", "<Enter>xy", Msg(msg::kEqualityNothingPut), 3},
      {"├ÅxP[y]", "<F5>xP[x]<Enter>xy", "x " + Msg(msg::kEqualityBoundA), 6},
      {"├ÅyP[y]", "<F5>yP[x]<Enter>xy", "y " + Msg(msg::kEqualityCapturedB), 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequent + " " + c.keys);
    proof = {};
    tree::ProofNode* root = Start(c.sequent, 2);
    // The refusal waits for a key, and the script has none left, so the message and the cursor are
    // still in place for the checks below.
    EXPECT_THROW(Step(14, c.keys), console::ScriptEnded);
    EXPECT_EQ(Row(10), c.message);
    EXPECT_EQ(CursorX(), proof.CurrentX + c.position - 1);
    EXPECT_EQ(CursorY(), 25);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(root->premiseCount, 0);
    EXPECT_EQ(tree::TaskNodeCount(proof), 1);
  }
}

TEST_F(EqualityRuleTest, EscLeavesTheTreeUnchanged) {
  // The last script is a refused step, since nothing was put for x; its k answers the message, and
  // the step then returns false like the cancelled ones.
  for (std::string keys : {"<Esc>", "P[x]<Enter><Esc>", "P[x]<Enter>x<Esc>", "<Enter>xyk"}) {
    SCOPED_TRACE(keys);
    proof = {};
    tree::ProofNode* root = Start("├P[y]", 2);
    EXPECT_FALSE(Step(14, keys));
    // Without this check a script that was given up too early, with keys unread, would pass as
    // well.
    EXPECT_FALSE(KeysLeft());
    EXPECT_EQ(root->premiseCount, 0);
    EXPECT_EQ(root->ruleName.Str(), "**");
  }
}

}  // namespace
