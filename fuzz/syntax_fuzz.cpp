// Fuzzes the syntax checker and the sequent check with arbitrary byte strings of up to 80
// characters, and hands every formula and sequent they accept to the text operations and the
// truth tables. A text the text operations record as no formula where one must be (the internal
// error) is a finding, so it aborts here.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/cp437.hpp"
#include "base/text.hpp"
#include "formula/sequent_check.hpp"
#include "formula/syntax.hpp"
#include "formula/text_ops.hpp"
#include "reasoning/truth_table.hpp"
#include "reasoning/truth_table_rewriting.hpp"

namespace {

using base::Byte;
using base::Text;

void Expect(bool condition) {
  if (!condition) __builtin_trap();
}

bool IsPropositional(const Text<80>& t) {
  for (int i = 1; i <= t.Length(); ++i) {
    Byte c = t[i];
    bool symbol = c == cp437::kNot || c == cp437::kAnd || c == cp437::kOr || c == cp437::kImplies ||
                  c == '(' || c == ')' || c == ',' || c == cp437::kTurnstile;
    if (!symbol && !formula::IsPredicateLetter(c)) return false;
  }
  return true;
}

int LetterCount(const Text<80>& t) {
  std::uint32_t seen = 0;
  for (int i = 1; i <= t.Length(); ++i)
    if (formula::IsPredicateLetter(t[i])) seen |= 1u << (t[i] - 'A');
  return __builtin_popcount(seen);
}

// The language the checker stands for, read by recursive descent: atoms P, P[x,...,y] and
// x=y; prefix "¬" and quantifier-plus-variable, each followed by a predicate letter, "¬", "("
// or a quantifier; parentheses; infix "&", "v", "»". The checker may refuse more (arities,
// superfluous parentheses, quantifier scopes), never less.
struct Language {
  const Text<80>& s;
  int i = 1;

  static bool Binary(Byte c) { return c == cp437::kAnd || c == cp437::kOr || c == cp437::kImplies; }

  bool Formula() {
    if (!Unit(true)) return false;
    while (Binary(s[i])) {
      ++i;
      if (!Unit(true)) return false;
    }
    return true;
  }

  bool Unit(bool equation) {
    Byte c = s[i];
    if (c == cp437::kNot) {
      ++i;
      return Unit(false);
    }
    if (c == cp437::kForAll || c == cp437::kExists) {
      if (!formula::IsVariable(s[i + 1])) return false;
      i += 2;
      return Unit(false);
    }
    if (c == '(') {
      ++i;
      if (!Formula() || s[i] != ')') return false;
      ++i;
      return true;
    }
    if (formula::IsPredicateLetter(c)) {
      ++i;
      if (s[i] != '[') return true;
      do {
        ++i;
        if (!formula::IsVariable(s[i])) return false;
        ++i;
      } while (s[i] == ',');
      if (s[i] != ']') return false;
      ++i;
      return true;
    }
    if (equation && formula::IsVariable(c) && s[i + 1] == '=' && formula::IsVariable(s[i + 2])) {
      i += 3;
      return true;
    }
    return false;
  }
};

bool InLanguage(const Text<80>& f) {
  Language l{f};
  return l.Formula() && l.i == f.Length() + 1;
}

// Every operation that takes a formula, on an accepted one.
void ExerciseFormula(const Text<80>& f) {
  Expect(InLanguage(f));
  Text<255> s = f;
  formula::StripOuterParens(s);
  Expect(s == f);  // an accepted formula is never enclosed in parentheses as a whole
  formula::NotAFormula fault;
  int p = formula::MainConnectivePos(s, fault);
  Expect(p >= 1 && p <= s.Length());
  Text<255> full = formula::FullyParenthesize(f, fault);
  Expect(formula::FullyParenthesize(full, fault) == full);
  Expect(!fault.found);
  for (int i = 1; i <= f.Length(); ++i)
    if (formula::IsVariable(f[i])) formula::OccurrenceKind(f, i, f[i]);
  Byte clash = formula::FreeBoundClash(f);
  Expect(clash == ' ' || formula::IsVariable(clash));
}

void ExerciseSequent(const Text<80>& s) {
  const Text<80> antecedent = formula::Antecedent(s);
  const Text<80> succedent = formula::Succedent(s);
  Expect(antecedent.Length() + 1 + succedent.Length() == s.Length());
  formula::LastAntecedentFormula(s);
  formula::FreeBoundClash(s);
  for (int i = 1; i <= s.Length(); ++i) {
    if (formula::IsVariable(s[i])) formula::OccurrenceKind(s, i, s[i]);
    formula::InsideBrackets(s, i);
  }
  ExerciseFormula(succedent);
  int start = 1, brackets = 0;
  for (int i = 1; i <= antecedent.Length() + 1; ++i) {
    if (antecedent[i] == '[') ++brackets;
    if (antecedent[i] == ']') --brackets;
    if ((antecedent[i] == ',' && brackets == 0) || i == antecedent.Length() + 1) {
      if (i > start) ExerciseFormula(antecedent.Copy(start, i - start));
      start = i + 1;
    }
  }
  if (IsPropositional(s) && LetterCount(s) <= 6)
    Expect(reasoning::SequentIsValid(s) == reasoning::SequentIsValidByRewriting(s));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 80) size = 80;
  const Text<80> text(std::string_view(reinterpret_cast<const char*>(data), size));
  const int n = text.Length();
  formula::Arities arities;
  const formula::SyntaxVerdict verdict = formula::CheckFormula(text, 1, arities);
  if (verdict.ok) {
    ExerciseFormula(text);
  } else {
    Expect(verdict.column >= 1 && verdict.column <= n + 1);
    Expect(verdict.after.Empty() && verdict.messageNumber != msg::kNone);
  }

  arities = {};
  formula::SyntaxVerdict r = formula::CheckSequent(text, 1, arities);
  if (r.ok) {
    ExerciseSequent(text);
  } else {
    Expect(r.keepCursor || (r.column >= 1 && r.column <= n + 1));
  }

  // Whatever the text, these answer without fault.
  reasoning::SequentIsValid(text);
  Text<80> copy = text;
  formula::StripOuterParens(copy);
  formula::MatchingParen(text, 1);
  formula::LastAntecedentFormula(text);
  formula::LeadingNumber(text);
  return 0;
}
