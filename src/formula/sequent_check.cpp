#include "formula/sequent_check.hpp"

#include <algorithm>

#include "console/cp437.hpp"
#include "formula/syntax.hpp"
#include "shell/messages.hpp"

namespace formula {
namespace {

SequentCheckResult Refuse(int messageNumber, const Text<80>& message, int column) {
  FormulaOk = false;
  SyntaxMessageNumber = messageNumber;
  SyntaxMessage = message;
  SequentCheckResult r;
  r.ok = false;
  r.message = message;
  r.messageNumber = messageNumber;
  r.column = column;
  return r;
}

// CheckFormula on the columns from..to of the line; the verdict with its column.
SequentCheckResult CheckPiece(const Text<80>& line, int from, int to) {
  int column = 0;
  CheckFormula(line.Copy(from, to - from + 1), from, column);
  if (FormulaOk) return {};
  return Refuse(SyntaxMessageNumber, SyntaxMessage, column);
}

}  // namespace

SequentCheckResult CheckSequent(const Text<80>& line, int startColumn) {
  const int x0 = std::clamp(startColumn, 1, 80);
  const int n = line.Length();
  int turnstiles = 0;
  for (int i = 1; i <= n; ++i)
    if (line[i] == cp437::kTurnstile) ++turnstiles;
  if (turnstiles != 1) {
    Text<80> message = shell::Message(17);
    message.Append(cp437::kTurnstile);
    return Refuse(17, message, std::max(x0, line.LastPos(cp437::kTurnstile)));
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
        if (i == pieceStart) return Refuse(18, shell::Message(18), i);
        SequentCheckResult piece = CheckPiece(line, pieceStart, i - 1);
        if (!piece.ok) return piece;
        pieceStart = i + 1;
      }
    }
  }
  if (t == n) {
    SequentCheckResult r = Refuse(19, shell::Message(19), 0);
    r.keepCursor = true;
    return r;
  }
  return CheckPiece(line, t + 1, n);
}

SequentCheckResult CheckFormulaLine(const Text<80>& line, int startColumn) {
  const int x0 = std::clamp(startColumn, 1, 80);
  return CheckPiece(line, x0, line.Length());
}

}  // namespace formula
