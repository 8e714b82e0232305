#include "formula/sequent_check.hpp"

#include <algorithm>

#include "base/cp437.hpp"
#include "base/message_numbers.hpp"
#include "formula/syntax.hpp"

namespace formula {
namespace {

// CheckFormula on the columns from..to of the line; the verdict with its column.
SyntaxVerdict CheckPiece(const Text<80>& line, int from, int to, Arities& arities) {
  return CheckFormula(line.Copy(from, to - from + 1), from, arities);
}

}  // namespace

SyntaxVerdict CheckSequent(const Text<80>& line, int startColumn, Arities& arities) {
  const int x0 = std::clamp(startColumn, 1, 80);
  const int n = line.Length();
  int turnstiles = 0;
  for (int i = 1; i <= n; ++i)
    if (line[i] == cp437::kTurnstile) ++turnstiles;
  if (turnstiles != 1) {
    SyntaxVerdict v = Refusal(msg::kNotOneTurnstile, std::max(x0, line.LastPos(cp437::kTurnstile)));
    v.after = Text<2>::Of(cp437::kTurnstile);
    return v;
  }
  const int t = line.Pos(cp437::kTurnstile);
  // A "├" left of the start column lies in the blanks before the text: nothing is typed before
  // it, so there is no antecedent to split.
  if (t > x0) {
    int pieceStart = x0;
    int brackets = 0;
    for (int i = x0; i <= t; ++i) {
      Byte c = line[i];
      if (c == '[') ++brackets;
      if (c == ']') --brackets;
      if ((c == ',' && brackets == 0) || i == t) {
        if (i == pieceStart) return Refusal(msg::kEmptyFormula, i);
        SyntaxVerdict piece = CheckPiece(line, pieceStart, i - 1, arities);
        if (!piece.ok) return piece;
        pieceStart = i + 1;
      }
    }
  }
  if (t == n) {
    SyntaxVerdict r = Refusal(msg::kNoSuccedent, 0);
    r.keepCursor = true;
    return r;
  }
  return CheckPiece(line, t + 1, n, arities);
}

SyntaxVerdict CheckFormulaLine(const Text<80>& line, int startColumn, Arities& arities) {
  const int x0 = std::clamp(startColumn, 1, 80);
  return CheckPiece(line, x0, line.Length(), arities);
}

}  // namespace formula
