// Reading the lines of a task file: the task number, the goal and the two length fields of a task
// line, and the language level of a goal. The program and the teacher's check read task lines
// with these same functions.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.hpp"
#include "formula/syntax.hpp"
#include "rules/definitions.hpp"

namespace tasks {

using base::Byte;
using base::Text;

/// What a task line says: "12 A,B├A&B #4/3" is task 12 with the goal A,B├A&B, the recorded
/// length 4 and the reference length 3.
struct TaskLineFields {
  int taskNumber = 0;
  /// The "/" field: its number and its first three characters as written.
  bool hasReference = false;
  int referenceLength = 0;
  Text<3> referenceText;
  /// The "#" field: the length recorded for the task.
  bool hasBestLength = false;
  int bestLength = 0;
  /// The goal sequent, without blanks and without the two fields.
  Text<80> goal;
};

/// Reads a task line (one that begins with a digit): the task number, then the goal after the
/// first blank (after the number when there is no blank), then the "#" and "/" fields.
TaskLineFields ReadTaskLine(const Text<79>& line);
/// Whether a task line's goal may have been cut: the line fills all 79 characters a task list
/// line holds and has no "/" or "#" field, so its goal runs up to where a longer line loses its
/// end. The goal left over would be another task than the teacher's.
bool GoalMayBeCut(const Text<79>& line);
/// The check of a chosen task's goal before it is offered: refused with message 72 when it may
/// have been cut, and a goal with "├" must be a well-formed sequent (a goal without one is
/// completed in the sequent editor, which checks it), against the task's arities as they are
/// (a copy: the check keeps nothing).
formula::SyntaxVerdict CheckTaskGoal(const Text<79>& line, const Text<80>& goal,
                                     formula::Arities arities);
/// The language level of a goal: with equality when it has "=", predicate logic with "[" and no
/// "=", propositional with neither.
rules::LanguageLevel GoalLanguageLevel(const Text<80>& goal);

/// Blanks out a recorded length carried in a task file line: from the first "#" up to the "/"
/// that follows it, or to the end of the line.
void BlankRecordedLength(Text<80>& line);
/// The number written after the first sign ("#" or "/") of a task line: the leading number of
/// the five characters that follow it; 0 when there is no sign.
int NumberAfter(const Text<79>& line, Byte sign);
/// A line of a task file as a new results file takes it over: the recorded length blanked out,
/// NUL and CR bytes made blanks (a results file is refused with a NUL, and a line that ends in
/// CR would lose it when read back), and so is a "$" after the first character: the checksum
/// passes over a line that holds one, so the student could change it unseen.
Text<80> TakenOver(const std::string& fileLine);
/// The task line with its recorded length set to digits: the digits after its "#" replaced, or
/// "#" and the digits put before its "/" (at its end when it has none, after two blanks if it has
/// a blank at all). A line
/// that would grow past 79 characters makes room without changing what it says: the blanks at
/// its end go first, then the blanks before its "#" or "/" from the right (never the first blank
/// of the line, which ends the task number), then what follows the reference length's digits.
/// Empty when the line cannot hold the recorded length so; it is never cut.
std::optional<Text<79>> WithRecordedLength(const Text<79>& line, std::string_view digits);
/// The digits of the longest length a proof tree can record, for asking whether a line has
/// room for any recorded length.
inline constexpr std::string_view kLongestRecordedLength = "1000";
/// Whether a new results file keeps the line at all: lines that begin with "$" or "%" are the
/// teacher's own.
bool IsKept(const Text<80>& takenOver);

/// A line of a task file that a new results file keeps, with its places.
struct KeptLine {
  /// Its index among the file's lines (from 0).
  std::size_t fileIndex = 0;
  /// Its place among the lines kept (from 1); a task list holds kMaxTaskFileLines of them.
  int kept = 0;
  Text<79> line;
};
/// Every line of a task file that a new results file keeps, in order, also those past the
/// lines a task list holds.
std::vector<KeptLine> KeptLines(const std::vector<std::string>& fileLines);

/// Whether the line is a task line: it begins with a digit.
bool IsTaskLine(const Text<79>& line);

}  // namespace tasks
