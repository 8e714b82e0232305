#include "formula/syntax.hpp"

#include "base/cp437.hpp"
#include "base/message_numbers.hpp"
#include "formula/text_ops.hpp"

namespace formula {

std::int16_t& ArityOf(Arities& arities, Byte letter) {
  return arities.arity[static_cast<size_t>(letter - 'A') % 26];
}

std::int16_t ArityOf(const Arities& arities, Byte letter) {
  return arities.arity[static_cast<size_t>(letter - 'A') % 26];
}

SyntaxVerdict Refusal(msg::Number messageNumber, int column) {
  SyntaxVerdict v;
  v.ok = false;
  v.messageNumber = messageNumber;
  v.column = column;
  return v;
}

namespace {

// Classes of the scan.
constexpr Byte kConnective = '&';
constexpr Byte kQuantifier = 'A';
constexpr Byte kOpen = '(';
constexpr Byte kClose = ')';
constexpr Byte kVariable = 'x';
constexpr Byte kLetter = 'P';
constexpr Byte kEquals = '=';
constexpr Byte kNone = '.';

// The skeleton of the scope analysis holds at most one group per "(" of an 80-character text.
constexpr int kMaxGroups = 80;

// A refusal: the message and the 1-based position of the fault.
struct Fault {
  msg::Number message = msg::kNone;
  int pos = 0;
  bool Found() const { return message != msg::kNone; }
};

// First pass: the class of every character, and the balance of the real parentheses.
Fault Classify(FormulaScan& scan) {
  int depth = 0;
  for (int i = 1; i <= scan.n; ++i) {
    Byte c = scan.s[i];
    Byte cls;
    if (c == cp437::kAnd || c == cp437::kOr || c == cp437::kImplies) {
      cls = kConnective;
    } else if (c == cp437::kForAll || c == cp437::kExists) {
      cls = kQuantifier;
    } else if (c == '[') {
      cls = kOpen;
    } else if (c == ']') {
      cls = kClose;
    } else if (c == ',' || c == cp437::kNot) {
      cls = c;
    } else if (c == '(') {
      cls = kOpen;
      ++depth;
    } else if (c == ')') {
      cls = kClose;
      if (--depth < 0) return {msg::kParenthesesDoNotMatch, i};
    } else if (IsVariable(c)) {
      cls = kVariable;
    } else if (IsPredicateLetter(c)) {
      cls = kLetter;
    } else if (c == '=') {
      cls = kEquals;
    } else {
      return {msg::kCharacterNotAllowed, i};
    }
    scan.t[i] = cls;
  }
  for (int i = scan.n + 1; i < static_cast<int>(scan.t.size()); ++i) scan.t[i] = kNone;
  if (scan.t[scan.n] == kConnective || scan.t[scan.n] == kQuantifier)
    return {msg::kFormulaMissing, scan.n};
  if (depth != 0) return {msg::kParenthesesDoNotMatch, scan.n + 1};
  return {};
}

// The end of an atom: only real closing parentheses, then a connective or the end.
void CloseAtom(FormulaScan& scan, int arguments, int& result) {
  scan.message = msg::kSymbolMisplaced;
  while (scan.i <= scan.n) {
    if (scan.Class(scan.i) == kConnective) {
      result = arguments;
      return;
    }
    if (scan.s[scan.i] != ')') return;
    ++scan.i;
  }
  result = arguments;
}

void CheckPredicateAtom(FormulaScan& scan, int& result) {
  const int n = scan.n;
  int& i = scan.i;
  int arguments = 0;
  if (i < n) {
    Byte cls = scan.Class(i);
    if (cls == kOpen) {
      if (scan.s[i] == '(') {
        scan.message = msg::kRoundArguments;
        return;
      }
      ++i;
      bool closed = false;
      while (i < n && !closed) {
        if (scan.Class(i) != kVariable) return;
        ++arguments;
        scan.message = msg::kArgumentListFault;
        Byte after = scan.s[i + 1];
        if (after == ']') {
          closed = true;
        } else if (after != ',') {
          return;
        }
        ++i;
        ++i;
      }
      if (i == n && scan.Class(i) != kClose) return;
      // Nor may a list that is still open end the text: after a comma, or before a ")".
      if (!closed && (i > n || scan.s[i] == ')')) return;
    } else if (cls != kConnective && cls != kClose) {
      return;
    }
  }
  CloseAtom(scan, arguments, result);
}

void CheckEquation(FormulaScan& scan, int& result) {
  const int n = scan.n;
  int& i = scan.i;
  bool equalsTaken = false, finished = false;
  while (i < n && !finished) {
    Byte cls = scan.Class(i);
    if (cls == kClose || cls == kVariable) {
      if (scan.s[i] == ']') return;  // only real parentheses close around an equation
      Byte next = scan.Class(i + 1);
      if (next == kEquals) {
        if (equalsTaken) return;
        // An equation joins two variables: "=" follows its left variable directly, and a
        // variable follows it, so (x)=y, x]=y, x=(y) and (x=) are no equations.
        if (cls != kVariable) {
          ++i;
          return;
        }
        equalsTaken = true;
        ++i;
        if (i < n && scan.Class(i + 1) != kVariable) {
          ++i;
          return;
        }
      } else if (next == kConnective) {
        finished = true;
      } else if (next != kClose) {
        return;
      }
    } else if (cls != kOpen) {
      return;
    }
    if (i < n) ++i;
  }
  if (!equalsTaken) {
    scan.message = msg::kFormulaMissing;
    return;
  }
  if (i == n && scan.Class(i) != kClose) {
    if (scan.Class(i) == kVariable) result = 0;
    return;
  }
  CloseAtom(scan, 0, result);
}

// Second pass: prefix symbols and atoms from left to right.
Fault MainScan(FormulaScan& scan) {
  const int n = scan.n;
  int& i = scan.i;
  i = 1;
  while (i <= n) {
    Byte next = scan.Class(i + 1);
    scan.atomScanned = false;
    Byte cls = scan.Class(i);
    if (cls == kLetter) {
      int j = i;
      ++i;
      int arguments = -1;
      CheckAtom(scan, scan.s[j], arguments);
      if (arguments < 0) return {scan.message, i};
      std::int16_t& arity = ArityOf(scan.arities, scan.s[j]);
      if (arity == -1) {
        arity = static_cast<std::int16_t>(arguments);
      } else if (arity != arguments) {
        return {msg::kOtherArity, j};
      }
    } else if (cls == cp437::kNot) {
      if (next != kLetter && next != cp437::kNot && next != kOpen && next != kQuantifier)
        return {msg::kSymbolMisplaced, i + 1};
    } else if (cls == kOpen) {
      if (next != kLetter && next != cp437::kNot && next != kOpen && next != kQuantifier &&
          next != kVariable)
        return {msg::kSymbolMisplaced, i + 1};
      if (scan.s[i] == '[') return {msg::kSymbolMisplaced, i};
    } else if (cls == kVariable) {
      int arguments = -1;
      CheckAtom(scan, '0', arguments);
      if (arguments < 0) return {scan.message, i};
    } else if (cls == kQuantifier) {
      // A quantifier in parentheses of its own, as in (Åx)P[x], is refused at its ")" below:
      // the text operations read a quantifier only directly before its scope.
      if (next != kVariable) return {msg::kSymbolMisplaced, i + 1};
      ++i;
      if (scan.Class(i + 1) == kVariable) return {msg::kSymbolMisplaced, i + 1};
    } else {
      return {msg::kSymbolMisplaced, i};
    }
    ++i;
  }
  if (!scan.atomScanned) return {msg::kFormulaMissing, i};
  return {};
}

// Third pass: a group enclosed in a second pair, or the whole formula in parentheses.
Fault DoubledParentheses(const FormulaScan& scan) {
  const Text<80>& s = scan.s;
  const int n = scan.n;
  Fault fault;
  if (n >= 5) {
    for (int i = n - 2; i >= 3; --i) {
      if (s[i - 2] != '(' || s[i - 1] != '(') continue;
      // The inner "(" at i-1 closes at some k+1 with k in i..n-2, directly followed by ")".
      int m = MatchingParen(s, i - 1);
      if (m >= i + 1 && m <= n - 1 && s[m + 1] == ')')
        fault = {msg::kSuperfluousParentheses, i - 2};
    }
  }
  if (s.First() == '(' && s.Last() == ')' && MatchingParen(s, 1) == n)
    fault = {msg::kSuperfluousParentheses, 1};
  return fault;
}

using LetterSet = std::uint32_t;

LetterSet Bit(Byte variable) {
  return LetterSet{1} << ((variable - 'a') & 31);
}

struct Group {
  int open = 0;
  int close = 0;
};

// The state of the scope analysis: the skeleton K (1-based, "&" at n + 1) and the list of groups.
struct ScopeAnalysis {
  std::array<Byte, 80 + 2> k{};
  std::array<Group, kMaxGroups> groups{};
  int groupCount = 0;
};

void BuildSkeleton(const FormulaScan& scan, ScopeAnalysis& a) {
  int j = 0;
  bool f = false;
  for (int i = 1; i <= scan.n; ++i) {
    Byte cls = scan.Class(i);
    bool kept =
        cls == kConnective || cls == kLetter || cls == kEquals || cls == kOpen || cls == kClose;
    a.k[i] = kept ? cls : kNone;
    if (cls == kConnective) {
      f = true;
    } else if (cls == kOpen) {
      j = i;
      f = false;
    } else if (cls == kClose) {
      if (!f && j > 0) {
        a.k[j] = ' ';
        a.k[i] = ' ';
        j = 0;
        f = true;
      } else if (scan.Class(i + 1) != kClose) {
        f = false;
      }
    }
  }
  a.k[scan.n + 1] = kConnective;
}

// One region of the skeleton, from s to e: every chain operand against its neighbour.
Fault AnalyseRegion(const FormulaScan& scan, ScopeAnalysis& a, int s, int e) {
  int h = s;
  LetterSet qPrev = 0, fPrev = 0;
  for (int i = s; i <= e; ++i) {
    Byte kc = a.k[i];
    if (kc == kLetter) {
      h = i;
    } else if (kc == kEquals) {
      h = i - 1;
    } else if (kc == kOpen) {
      h = i;
      int depth = 0;
      int close = 0;
      for (int m = i; m <= e; ++m) {
        if (a.k[m] == kOpen) ++depth;
        if (a.k[m] == kClose && --depth == 0) {
          close = m;
          break;
        }
      }
      if (close == 0) {
        i = e;  // an unbalanced skeleton cannot come from a text the scan accepted
      } else {
        i = close;
        if (a.groupCount < kMaxGroups) a.groups[a.groupCount++] = {h, close};
      }
    } else if (kc == kConnective) {
      Fault fault;
      LetterSet q = 0, f = 0;
      for (int p = s; p <= h; ++p) {
        if (scan.Class(p) != kQuantifier) continue;
        LetterSet bit = Bit(scan.s[p + 1]);
        if ((q & bit) != 0) fault = {msg::kQuantifiedTwice, p};
        q |= bit;
      }
      for (int p = h; p <= i; ++p)
        if (scan.Class(p) == kVariable && scan.Class(p - 1) != kQuantifier) f |= Bit(scan.s[p]);
      f &= ~q;
      if ((qPrev & f) != 0 || (q & fPrev) != 0) fault = {msg::kQuantifiedAndFreeNext, s};
      if (fault.Found()) return fault;
      s = i;
      qPrev = q;
      fPrev = f;
    }
  }
  return {};
}

// Fourth pass, the scope analysis: the top level as one region, then every group as a region
// of its own.
Fault ScopeOfQuantifiers(const FormulaScan& scan) {
  ScopeAnalysis a;
  BuildSkeleton(scan, a);
  Fault fault = AnalyseRegion(scan, a, 1, scan.n + 1);
  for (int g = 0; g < a.groupCount && !fault.Found(); ++g) {
    Group group = a.groups[g];
    a.k[group.close] = kConnective;
    fault = AnalyseRegion(scan, a, group.open + 1, group.close);
  }
  return fault;
}

Fault Check(FormulaScan& scan) {
  if (scan.n == 0) return {msg::kFormulaMissing, 1};
  Fault fault = Classify(scan);
  if (!fault.Found()) fault = MainScan(scan);
  if (!fault.Found()) fault = DoubledParentheses(scan);
  if (!fault.Found()) fault = ScopeOfQuantifiers(scan);
  return fault;
}

}  // namespace

void CheckAtom(FormulaScan& scan, Byte letter, int& result) {
  scan.atomScanned = true;
  scan.message = msg::kSymbolMisplaced;
  result = -1;
  if (letter == '0') {
    CheckEquation(scan, result);
  } else {
    CheckPredicateAtom(scan, result);
  }
}

SyntaxVerdict CheckFormula(const Text<80>& formula, int startColumn, Arities& arities) {
  FormulaScan scan(arities);
  scan.s = formula;
  scan.n = formula.Length();
  Fault fault = Check(scan);
  if (!fault.Found()) return {};
  return Refusal(fault.message, startColumn + fault.pos - 1);
}

}  // namespace formula
