#include "tasks/task_line.hpp"

#include "base/cp437.hpp"
#include "base/message_numbers.hpp"
#include "formula/sequent_check.hpp"
#include "formula/text_ops.hpp"

namespace tasks {
namespace {

bool IsDigit(Byte c) {
  return c >= '0' && c <= '9';
}

}  // namespace

Text<80> TakenOver(const std::string& fileLine) {
  Text<80> line(fileLine);
  BlankRecordedLength(line);
  for (int i = 1; i <= line.Length(); ++i)
    if (line[i] == '\0' || line[i] == '\r') line.Set(i, ' ');
  return line;
}

bool IsKept(const Text<80>& takenOver) {
  return takenOver.First() != '$' && takenOver.First() != '%';
}

std::vector<KeptLine> KeptLines(const std::vector<std::string>& fileLines) {
  std::vector<KeptLine> kept;
  for (std::size_t i = 0; i < fileLines.size(); ++i) {
    const Text<80> line = TakenOver(fileLines[i]);
    if (IsKept(line)) kept.push_back({i, static_cast<int>(kept.size()) + 1, Text<79>(line)});
  }
  return kept;
}

bool IsTaskLine(const Text<79>& line) {
  return IsDigit(line.First());
}

void BlankRecordedLength(Text<80>& line) {
  int hash = line.Pos('#');
  if (hash == 0) return;
  int slash = line.Pos('/', hash);
  int end = slash > 0 ? slash - 1 : line.Length();
  for (int i = hash; i <= end; ++i) line.Set(i, ' ');
}

int NumberAfter(const Text<79>& line, Byte sign) {
  int pos = line.Pos(sign);
  if (pos == 0) return 0;
  return formula::LeadingNumber(Text<80>(line.Copy(pos + 1, 5)));
}

TaskLineFields ReadTaskLine(const Text<79>& line) {
  TaskLineFields f;
  const Text<80> l(line);
  f.taskNumber = formula::LeadingNumber(l);
  int slash = l.Pos('/');
  if (slash > 0) {
    f.hasReference = true;
    f.referenceLength = NumberAfter(line, '/');
    f.referenceText = l.Copy(slash + 1, 3);
  }
  if (l.Contains('#')) {
    f.hasBestLength = true;
    f.bestLength = NumberAfter(line, '#');
  }
  int start = l.Pos(' ');
  if (start == 0) {
    // No blank after the number: the goal follows its digits directly.
    start = 1;
    while (IsDigit(l[start])) ++start;
  }
  Text<80> goal = formula::RemoveBlanks(l.From(start));
  if (int p = goal.Pos('/'); p > 0) goal.Truncate(p - 1);
  if (int p = goal.Pos('#'); p > 0) goal.Truncate(p - 1);
  f.goal = goal;
  return f;
}

bool GoalMayBeCut(const Text<79>& line) {
  return line.Length() == Text<79>::kCapacity && !line.Contains('/') && !line.Contains('#');
}

formula::SyntaxVerdict CheckTaskGoal(const Text<79>& line, const Text<80>& goal,
                                     formula::Arities arities) {
  if (GoalMayBeCut(line)) return formula::Refusal(msg::kTaskLineCut, 0);
  if (!goal.Contains(cp437::kTurnstile)) return {};
  return formula::CheckSequent(goal, 1, arities);
}

rules::LanguageLevel GoalLanguageLevel(const Text<80>& goal) {
  if (goal.Contains('=')) return rules::LanguageLevel::kEquality;
  if (goal.Contains('[')) return rules::LanguageLevel::kPredicate;
  return rules::LanguageLevel::kPropositional;
}

}  // namespace tasks
