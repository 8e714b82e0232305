/*
 * Takes formulas and sequents apart by scanning their characters from position 1, with bracket
 * counters in place of a parse tree. A sequent is cut at its first turnstile, and a formula at the
 * main symbol that MainConnectivePos finds. FullyParenthesize strips enclosing parentheses, asks
 * for that position and recurses on the operands. OccurrenceKind follows a quantifier's scope up
 * to one position, and FreeBoundClash applies it to each variable in turn. The functions share no
 * state; a text without a main symbol is reported through the caller's NotAFormula.
 */
#include "formula/text_ops.hpp"

#include <string_view>

#include "base/cp437.hpp"

namespace formula {
namespace {

bool IsQuantifier(Byte c) {
  return c == cp437::kForAll || c == cp437::kExists;
}

}  // namespace

bool IsVariable(Byte c) {
  static constexpr std::string_view kVariables = "abcdeijklmnoprstuwxyz";
  return c != 0 && kVariables.find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsPredicateLetter(Byte c) {
  return c >= 'A' && c <= 'Z';
}

Text<80> Succedent(const Text<80>& sequent) {
  const int t = sequent.Pos(cp437::kTurnstile);
  // Without the test, t = 0 would make From(1) return the whole text as a succedent.
  return t == 0 ? Text<80>() : sequent.From(t + 1);
}

Text<80> Antecedent(const Text<80>& sequent) {
  const int t = sequent.Pos(cp437::kTurnstile);
  return t == 0 ? Text<80>() : sequent.Left(t - 1);
}

Text<80> LastAntecedentFormula(const Text<80>& sequent) {
  int t = sequent.Pos(cp437::kTurnstile);
  if (t == 0) return Text<80>();
  int start = 1;
  bool inBrackets = false;
  // Stops at t - 2, so a comma directly before the turnstile cannot leave an empty last formula.
  // In "P[x,y],Q├R" the comma at 4 is inside brackets, the one at 7 sets start to 8, and the
  // result is "Q".
  for (int i = 2; i <= t - 2; ++i) {
    Byte c = sequent[i];
    if (c == '[') inBrackets = true;
    if (c == ']') inBrackets = false;
    if (c == ',' && !inBrackets) start = i + 1;
  }
  return sequent.Copy(start, t - start);
}

int MainConnectivePos(const Text<255>& formula, NotAFormula& fault) {
  const int n = formula.Length();
  if (n == 1) return 1;
  // The rightmost position at depth 0 of each two-place connective, positions 2 to n-1 only.
  int lastImplies = 0, lastOr = 0, lastAnd = 0;
  int depth = 0;
  for (int i = 1; i <= n; ++i) {
    Byte c = formula[i];
    int here = depth;
    if (c == '(') here = ++depth;
    if (c == ')') depth--;
    if (here != 0 || i == 1 || i == n) continue;
    if (c == cp437::kImplies) lastImplies = i;
    if (c == cp437::kOr) lastOr = i;
    if (c == cp437::kAnd) lastAnd = i;
  }
  // The weakest binding symbol wins: implication, then or, then and. Taking the rightmost of its
  // kind groups chains to the left, so "P&Q&R" splits at 4, into "P&Q" and "R".
  if (lastImplies != 0) return lastImplies;
  if (lastOr != 0) return lastOr;
  if (lastAnd != 0) return lastAnd;
  Byte first = formula[1];
  // Reached only without a two-place connective at depth 0, so a leading quantifier or negation
  // governs the whole text. It must precede the search for "=", or a negated equation would split
  // at its equals sign.
  if (IsQuantifier(first) || first == cp437::kNot || IsPredicateLetter(first)) return 1;
  int equals = formula.Pos('=');
  if (equals != 0) return equals;
  fault.Record(formula);
  return 0;
}

int MainConnectivePos(const Text<255>& formula) {
  NotAFormula ignored;
  return MainConnectivePos(formula, ignored);
}

Byte MainConnective(const Text<255>& formula, NotAFormula& fault) {
  return formula[MainConnectivePos(formula, fault)];
}

Byte MainConnective(const Text<255>& formula) {
  return formula[MainConnectivePos(formula)];
}

int LastPos(Byte c, const Text<80>& t) {
  return t.LastPos(c);
}

int MatchingParen(const Text<255>& t, int start) {
  if (start < 1) return 0;
  int count = 0;
  for (int i = start; i <= t.Length(); ++i) {
    if (t[i] == '(') ++count;
    if (t[i] == ')') {
      --count;
      if (count == 0) return i;
    }
  }
  return 0;
}

void StripOuterParens(Text<80>& t) {
  // Matching ends are not enough: in "(P)&(Q)" the first parenthesis closes at 3, not at 7, so
  // nothing is removed.
  while (t.First() == '(' && t.Last() == ')' && MatchingParen(t, 1) == t.Length())
    t = t.Copy(2, t.Length() - 2);
}

void StripOuterParens(Text<255>& t) {
  if (t.Length() <= 1) return;
  while (t.First() == '(' && t.Last() == ')' && MatchingParen(t, 1) == t.Length())
    t = t.Copy(2, t.Length() - 2);
}

Text<255> FullyParenthesize(const Text<255>& formula, NotAFormula& fault) {
  Text<255> s = formula;
  // Must come first, since MainConnectivePos ignores connectives inside parentheses.
  StripOuterParens(s);
  int p = MainConnectivePos(s, fault);
  Byte c = s[p];
  if (c == cp437::kAnd || c == cp437::kOr || c == cp437::kImplies) {
    Text<255> out = Text<255>::Of('(');
    out += FullyParenthesize(s.Left(p - 1), fault);
    out += c;
    out += FullyParenthesize(s.From(p + 1), fault);
    out += ')';
    return out;
  }
  if (c == cp437::kNot) return cp437::kNot + FullyParenthesize(s.From(p + 1), fault);
  if (IsQuantifier(c)) {
    Text<255> out = Text<255>::Of(c);
    out += s[p + 1];
    // Skips two characters, the quantifier and its variable.
    out += FullyParenthesize(s.From(p + 2), fault);
    return out;
  }
  return s;
}

Text<255> FullyParenthesize(const Text<255>& formula) {
  NotAFormula ignored;
  return FullyParenthesize(formula, ignored);
}

Occurrence OccurrenceKind(const Text<80>& t, int pos, Byte variable) {
  if (pos > 1 && IsQuantifier(t[pos - 1])) return Occurrence::QuantifierVariable;
  bool inScope = false, inBrackets = false;
  int depth = 0;
  for (int i = 1; i <= pos - 1 && i <= t.Length(); ++i) {
    Byte c = t[i];
    if (!inScope) {
      if (IsQuantifier(c) && t[i + 1] == variable) {
        inScope = true;
        depth = 0;
        inBrackets = false;
      }
      continue;
    }
    if (c == '[') inBrackets = true;
    if (c == ']') inBrackets = false;
    if (!inBrackets && c == '(') ++depth;
    if (!inBrackets && c == ')') {
      --depth;
      // A negative depth means this parenthesis was opened before the quantifier, so the scope
      // ends with it.
      if (depth < 0) inScope = false;
    }
    // A quantifier reaches just to the next connective outside parentheses: in "∀xP[x]&Q[x]" the x
    // at 5 is bound, but the "&" at 7 makes the x at 10 free.
    if (depth == 0 &&
        (c == cp437::kAnd || c == cp437::kOr || c == cp437::kImplies || c == cp437::kTurnstile))
      inScope = false;
    if (c == ',' && !inBrackets) inScope = false;
  }
  return inScope ? Occurrence::Bound : Occurrence::Free;
}

Byte FreeBoundClash(const Text<80>& t) {
  std::uint32_t freeSet = 0, quantifiedSet = 0;
  for (int i = 1; i <= t.Length(); ++i) {
    Byte v = t[i];
    if (!IsVariable(v)) continue;
    std::uint32_t bit = 1u << (v - 'a');
    Occurrence kind = OccurrenceKind(t, i, v);
    if (kind == Occurrence::Free) freeSet |= bit;
    if (kind == Occurrence::QuantifierVariable) quantifiedSet |= bit;
    // Tested after each variable, so the result is the one whose second kind of occurrence comes
    // first in the text. Both sets span the whole text, so in a sequent the two occurrences may
    // lie in different formulas.
    if ((freeSet & quantifiedSet) != 0) return v;
  }
  return ' ';
}

bool InsideBrackets(const Text<80>& t, int pos) {
  if (pos < 1) return false;
  int count = 0;
  for (int i = 1; i <= pos && i <= t.Length(); ++i) {
    if (t[i] == '[') ++count;
    if (t[i] == ']') --count;
  }
  // At a "]" the count has already dropped, so the bracket itself needs its own test.
  return count != 0 || t[pos] == '[' || t[pos] == ']';
}

std::int16_t LeadingNumber(const Text<80>& t) {
  // More digits than fit in 16 bits saturate at the largest value, so that a huge number can
  // never come out as a small task number or a negative length.
  int value = 0;
  for (int i = 1; i <= t.Length() && t[i] >= '0' && t[i] <= '9'; ++i) {
    value = value * 10 + (t[i] - '0');
    // Clamping at each digit keeps the next product at 327679 or less, however many digits follow.
    if (value > INT16_MAX) value = INT16_MAX;
  }
  return static_cast<std::int16_t>(value);
}

Text<80> RemoveBlanks(const Text<80>& t) {
  Text<80> out;
  for (int i = 1; i <= t.Length(); ++i)
    if (t[i] != ' ') out.Append(t[i]);
  return out;
}

}  // namespace formula
