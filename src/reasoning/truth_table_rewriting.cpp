/*
 * Decides validity by replacing text: the sequent becomes one formula, and for each assignment a
 * copy with digits for letters is reduced, innermost parentheses first, to one character. The
 * first "0" ends the search. Assignments are themselves texts of digits, counted up like binary
 * numbers.
 */
#include "reasoning/truth_table_rewriting.hpp"

#include <array>

#include "base/cp437.hpp"

namespace reasoning {

Text<162> SequentFormula(const Text<80>& sequent) {
  Text<162> t = Text<162>::Of('(');
  t.Append(sequent);
  t.Append(')');
  // From the back, so that each replacement lengthens the text only behind the scan.
  for (int i = t.Length(); i >= 1; --i) {
    Byte c = t[i];
    if (c != cp437::kTurnstile && c != ',') continue;
    Text<3> replacement = Text<3>::Of(')');
    replacement.Append(c == cp437::kTurnstile ? cp437::kImplies : cp437::kAnd);
    replacement.Append('(');
    t.Delete(i, 1);
    t.Insert(replacement, i);
  }
  // With an empty antecedent the text starts with "()»", which has no value, so "├A" ends as
  // "(A)".
  if (t[2] == ')') t.Delete(1, 3);
  return t;
}

bool SequentIsValidByRewriting(const Text<80>& sequent) {
  return FormulaIsTautology(SequentFormula(sequent));
}

bool FormulaIsTautology(const Text<162>& formula) {
  Text<32> letters;
  // Index of each letter "@" to "Z" in the letter list, 0 for letters that do not occur.
  std::array<int, 27> index{};
  for (int c = '@'; c <= 'Z'; ++c) {
    if (!formula.Contains(static_cast<Byte>(c))) continue;
    letters.Append(static_cast<Byte>(c));
    index[c - '@'] = letters.Length();
  }
  Text<32> assignment = Text<32>::Repeat('0', letters.Length());
  for (;;) {
    std::array<Byte, 27> value{};
    for (int c = 0; c < 27; ++c)
      value[c] = index[c] != 0 ? assignment.Data()[index[c] - 1] : Byte{0};
    Text<162> g = formula;
    for (int p = 1; p <= g.Length(); ++p)
      if (g[p] >= '@' && g[p] <= 'Z') g.Set(p, value[g[p] - '@']);
    if (EvaluateFormula(g) == '0') return false;
    NextAssignment(assignment);
    // The counter wraps to all "0" after the last assignment: 00, 01, 10, 11, 00. Without letters
    // it stays empty, so the formula is evaluated just once.
    if (!assignment.Contains('1')) return true;
  }
}

void NextAssignment(Text<32>& assignment) {
  for (int i = assignment.Length(); i >= 1; --i) {
    if (assignment[i] == '0') {
      assignment.Set(i, '1');
      return;
    }
    assignment.Set(i, '0');
  }
}

Byte EvaluateFormula(const Text<162>& formula) {
  Text<162> s = Text<162>::Of('(');
  s.Append(formula);
  s.Append(')');
  while (s.Contains(')')) {
    int r = s.Pos(')') - 1;
    // The last "(" before the first ")" opens an innermost pair. In "(1&(0v1))" r is 7 and q is 4,
    // so "0v1" becomes "1" and "(1&1)" remains.
    int q = s.Left(r).LastPos('(');
    Text<162> next = s.Left(q - 1);
    next.Append(EvaluateFlat(s.Copy(q + 1, r - q)));
    next.Append(s.From(r + 2));
    s = next;
  }
  return s.First();
}

Byte EvaluateFlat(const Text<162>& text) {
  Text<162> t = text;
  while (t.Contains(cp437::kNot)) {
    // Working from the last "¬" ensures that a digit follows it, not another "¬": "¬¬1" becomes
    // "¬0", then "1".
    int p = t.LastPos(cp437::kNot);
    t.Delete(p, 1);
    t.Set(p, t[p] == '1' ? '0' : '1');
  }
  // The order of this list is the precedence, and taking the leftmost occurrence groups to the
  // left: "0»1»0" becomes "1»0", then "0".
  for (Byte connective : {cp437::kAnd, cp437::kOr, cp437::kImplies}) {
    while (t.Contains(connective)) {
      int c = t.Pos(connective);
      Byte value = ApplyConnective(t, c);
      // At the edge of a malformed text a missing neighbour is simply not there to replace.
      int from = c > 1 ? c - 1 : c;
      int to = c < t.Length() ? c + 1 : c;
      t.Delete(from, to - from + 1);
      t.Insert(value, from);
    }
  }
  return t.First();
}

// A neighbour that is neither "0" nor "1" makes "»" and "v" give "1" but "&" give "0".
Byte ApplyConnective(const Text<162>& text, int pos) {
  Byte x = text[pos - 1], y = text[pos + 1];
  Byte c = text[pos];
  if (c == cp437::kImplies) return x == '1' && y == '0' ? '0' : '1';
  if (c == cp437::kOr) return x == '0' && y == '0' ? '0' : '1';
  return x == '1' && y == '1' ? '1' : '0';
}

}  // namespace reasoning
