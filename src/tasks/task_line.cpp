/*
 * Takes task lines apart into number, goal and length fields, and writes a recorded length back
 * into them. KeptLines sends each file line through TakenOver, which blanks out an old recorded
 * length, and lets IsKept choose what stays. ReadTaskLine is the single reader of the fields, and
 * WithRecordedLength uses it to prove that a rewritten line still says the same. Nothing is held
 * between calls. Positions in a Text count from 1 with 0 for "not found", while those in a
 * std::string count from 0.
 */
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
  // A "$" in first place stays, because IsKept tells the teacher's own lines by it.
  for (int i = 1; i <= line.Length(); ++i)
    if (line[i] == '\0' || line[i] == '\r' || (line[i] == '$' && i > 1)) line.Set(i, ' ');
  return line;
}

std::optional<Text<79>> WithRecordedLength(const Text<79>& line, std::string_view digits) {
  constexpr size_t kRoom = static_cast<size_t>(Text<79>::kCapacity);
  std::string s = line.Str();
  const size_t hash = s.find('#');
  if (hash != std::string::npos) {
    // Only the digits behind "#" are swapped: with "10", "12 A #4/3" becomes "12 A #10/3".
    size_t end = hash + 1;
    while (end < s.size() && IsDigit(static_cast<Byte>(s[end]))) ++end;
    s.replace(hash + 1, end - hash - 1, digits);
  } else if (const size_t slash = s.find('/'); slash != std::string::npos) {
    s.insert(slash, "#" + std::string(digits));
  } else {
    // Without a blank the goal follows the task number: a blank added would end the number.
    s += (s.find(' ') == std::string::npos ? "#" : "  #") + std::string(digits);
  }
  while (s.size() > kRoom && s.back() == ' ') s.pop_back();
  // Blanks before the fields, from the right: the goal is read without its blanks.
  const size_t numberEnd = s.find(' ');
  // Each round takes the blank nearest to the left of the first field. In an overlong line like
  // "12 A, B #4/3" the one before "#" goes first, then the one after the comma; the one after 12
  // stays.
  while (s.size() > kRoom && numberEnd != std::string::npos) {
    const size_t fields = s.find_first_of("#/");
    const size_t blank = s.rfind(' ', fields == std::string::npos ? s.npos : fields - 1);
    if (blank == std::string::npos || blank <= numberEnd) break;
    s.erase(blank, 1);
  }
  // What follows the reference length's digits is no part of any field.
  if (const size_t slash = s.find('/'); s.size() > kRoom && slash != std::string::npos) {
    size_t end = slash + 1;
    while (end < s.size() && IsDigit(static_cast<Byte>(s[end]))) ++end;
    // Cut only when the reference digits end within the room, or a shorter number would be left.
    if (end <= kRoom) s.resize(kRoom);
  }
  if (s.size() > kRoom) return std::nullopt;
  const Text<79> result(s);
  // The line says what it said, and the recorded length reads as given.
  const TaskLineFields before = ReadTaskLine(line);
  // Reading both lines again catches any change of meaning. The digits are compared as text, so
  // "04" is turned down: 4 is written "4".
  const TaskLineFields after = ReadTaskLine(result);
  if (after.taskNumber != before.taskNumber || !(after.goal == before.goal) ||
      after.hasReference != before.hasReference ||
      after.referenceLength != before.referenceLength || !after.hasBestLength ||
      std::to_string(after.bestLength) != digits)
    return std::nullopt;
  return result;
}

bool IsKept(const Text<80>& takenOver) {
  return takenOver.First() != '$' && takenOver.First() != '%';
}

std::vector<KeptLine> KeptLines(const std::vector<std::string>& fileLines) {
  std::vector<KeptLine> kept;
  for (std::size_t i = 0; i < fileLines.size(); ++i) {
    const Text<80> line = TakenOver(fileLines[i]);
    // The place is taken from the size before the entry is added, so dropped lines leave no gap in
    // it, though they do in the file index.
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
  // The search starts at the "#", so an earlier "/" does not count. "12 A #4/3" has "#" at 6 and
  // "/" at 8: places 6 and 7 are blanked and "/3" stays where it was.
  int slash = line.Pos('/', hash);
  int end = slash > 0 ? slash - 1 : line.Length();
  for (int i = hash; i <= end; ++i) line.Set(i, ' ');
}

int NumberAfter(const Text<79>& line, Byte sign) {
  int pos = line.Pos(sign);
  if (pos == 0) return 0;
  // Of "/123456" only "12345" is passed on.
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
  // Cutting at both signs makes the order of the fields unimportant: "A,B#4/3" shrinks to "A,B#4",
  // then to "A,B".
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
  // Asked first, since what is left of a cut goal can itself be a well-formed sequent.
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
