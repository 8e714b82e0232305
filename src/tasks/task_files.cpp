#include "tasks/task_files.hpp"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "console/errors.hpp"
#include "console/files.hpp"
#include "console/screen.hpp"
#include "formula/editor.hpp"
#include "formula/text_ops.hpp"
#include "shell/globals.hpp"
#include "shell/messages.hpp"
#include "shell/writer.hpp"
#include "tasks/results_file.hpp"
#include "tasks/status.hpp"
#include "tasks/task_list.hpp"

namespace tasks {
namespace {

using shell::CommandRow;
using shell::MessageRow;

constexpr int kStudentMessageRow = 19;
constexpr int kStudentNameRow = 20;
constexpr int kStudentKeyRow = 21;
constexpr int kExtensionLength = 4;  // ".RES", ".TSK"

const Text<8> kErrorLinePrefix("%MIINUS=");
const Text<9> kNameLinePrefix("%STUDENT=");
const Text<4> kChecksumPrefix("$KS=");

// The file LoadTaskList reads: the results file itself, or the task file a new one starts from.
Text<80> InputFileName;

template <int N, int M>
bool StartsWith(const Text<N>& line, const Text<M>& prefix) {
  return line.Left(prefix.Length()) == prefix;
}

bool IsDigit(Byte c) {
  return c >= '0' && c <= '9';
}

std::string Shown(const Text<80>& name) {
  return cp437::ToUtf8(name);
}

// A refusal of the file read: the message, then a key.
void Refuse(int message) {
  shell::WriteAt(shell::Message(message), 1, MessageRow, 80, shell::kLightBlue, shell::kBlack);
  shell::WaitKey = shell::ReadKeyPair();
}

// Edits a name in the plain-text editor of the file dialogues (no teacher key): the prompt on
// one row, the name under it in blue on light grey, the key line on keyRow.
bool EditFileName(int message, int promptRow, Text<80>& name, int keyRow) {
  shell::WriteAt(shell::Message(message), 1, promptRow, 80, shell::kLightBlue, shell::kBlack);
  shell::WriteAt(name, 1, promptRow + 1, 80, shell::kBlue, shell::kLightGrey);
  console::GotoXY(1, promptRow + 1);
  bool ok = false;
  formula::EditLine(name, formula::TextMode, ok, keyRow, false);
  return ok;
}

// True when something is there under the name, even a file that cannot be read.
bool SomethingNamed(const Text<80>& name) {
  std::error_code ec;
  auto status = std::filesystem::symlink_status(console::PathOf(name.Str()), ec);
  return !ec && status.type() != std::filesystem::file_type::not_found;
}

// The results file written by the program ends with its error line and its name line; saving
// rewrites the second to last line, so any other shape would lose a line.
bool EndsWithErrorAndNameLines() {
  return TaskLineCount >= 2 && StartsWith(TaskList[TaskLineCount - 1], kErrorLinePrefix) &&
         StartsWith(TaskList[TaskLineCount], kNameLinePrefix);
}

void AppendLine(const Text<255>& line) {
  if (TaskLineCount < kMaxTaskLines) TaskList[++TaskLineCount] = line;
}

}  // namespace

Text<80> ResultsFileNameFor(const Text<80>& typed) {
  Text<80> name = typed;
  int dot = name.Pos('.');
  if (dot > 0) name.Truncate(dot - 1);
  name.Truncate(80 - kExtensionLength);
  name.Append(".RES");
  return name;
}

Text<80> TaskFileNameFor(const Text<80>& typed) {
  if (typed.Contains('.')) return typed;
  Text<80> name = typed;
  name.Truncate(80 - kExtensionLength);
  name.Append(".TSK");
  return name;
}

void BlankRecordedLength(Text<80>& line) {
  int hash = line.Pos('#');
  if (hash == 0) return;
  int slash = line.Pos('/', hash);
  int end = slash > 0 ? slash - 1 : line.Length();
  for (int i = hash; i <= end; ++i) line.Set(i, ' ');
}

bool ReadChecksumValue(std::string_view text, std::int32_t& value) {
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty() || text.size() > 10) return false;
  std::int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (negative) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

int NumberAfter(const Text<79>& line, Byte sign) {
  int pos = line.Pos(sign);
  if (pos == 0) return 0;
  return formula::LeadingNumber(Text<80>(line.Copy(pos + 1, 5)));
}

void SetUpScore() {
  TaskCurrent = 0;
  TaskRow = 1;
  TaskTop = 0;
  std::string marks(kStatusLength, ' ');
  ScoringActive = true;
  ReferenceSum = 0;
  ScoreTotal = 0;
  BestLength.fill(0);
  int highest = 0;
  for (int i = 1; i <= TaskLineCount; ++i) {
    const Text<79>& line = TaskList[i];
    if (!IsDigit(line.First())) continue;
    const int j = formula::LeadingNumber(Text<80>(line));
    highest = std::max(highest, j);
    int reference = 0;
    if (line.Contains('/')) {
      reference = NumberAfter(line, '/');
      ReferenceSum += reference;
    } else {
      ScoringActive = false;
    }
    if (line.Contains('#')) {
      const int best = NumberAfter(line, '#');
      // Numbers above the table are kept in the list but have no recorded length.
      if (j >= 1 && j <= kMaxTaskNumber) BestLength[j] = static_cast<std::int16_t>(best);
      if (best > 0 && j >= 1 && j <= kStatusLength) marks[j - 1] = '+';
      if (ScoringActive) ScoreTotal += std::max(2 * reference - best, 0);
    }
    if (j >= 1 && j <= kStatusLength && marks[j - 1] != '+')
      marks[j - 1] = static_cast<char>('0' + j % 10);
  }
  marks.resize(std::min(highest, kStatusLength));
  TaskStatus = Text<kStatusLength>(marks);
}

void ShowTaskStatus() {
  Text<80> shown(TaskStatus);
  shown.Truncate(kShownStatusLength);
  shell::WriteAt(shown, 1, shell::StatusRow, 80, shell::kBlue, shell::kGreen);
}

bool OpenResultsFiles() {
  ResultsFileName = Text<80>();
  Text<80> typed;
  for (;;) {
    if (!EditFileName(54, MessageRow + 5, typed, CommandRow + 5)) return false;
    Text<80> name = ResultsFileNameFor(typed);
    // A name must stay inside the program's folder and must not be the bare extension.
    if (name.Length() > kExtensionLength && console::IsPlainFileName(name.Str())) {
      ResultsFileName = name;
      break;
    }
    shell::Beep();
  }
  if (console::FileCanBeOpened(ResultsFileName.Str())) {
    NewResultsFile = false;
    TaskFileName = ResultsFileName;
    InputFileName = ResultsFileName;
    return true;
  }
  // Something is there but cannot be read: creating the file anew would destroy it.
  if (SomethingNamed(ResultsFileName))
    throw console::IoError(Shown(ResultsFileName), "cannot be opened for reading");
  NewResultsFile = true;
  console::CreateEmptyFile(ResultsFileName.Str());
  TaskFileName = Text<80>();
  for (;;) {
    if (!EditFileName(53, MessageRow, TaskFileName, CommandRow)) {
      // The empty file made a moment ago would lock the student out next time (it has no name,
      // error or checksum line): take it away again.
      console::RemoveFile(ResultsFileName.Str());
      return false;
    }
    TaskFileName = TaskFileNameFor(TaskFileName);
    if (console::IsPlainFileName(TaskFileName.Str()) &&
        console::FileCanBeOpened(TaskFileName.Str())) {
      InputFileName = TaskFileName;
      return true;
    }
    shell::WriteAt(shell::Message(25), 1, MessageRow + 2, 80, shell::kLightBlue, shell::kBlack);
  }
}

bool LoadTaskList() {
  bool ok = true;
  TaskList[0] = shell::Message(51);
  for (int i = 1; i <= kMaxTaskLines; ++i) TaskList[i] = Text<79>();
  TaskLineCount = 0;
  bool nameSeen = false, errorSeen = false, checksumSeen = false;
  std::string contents;
  if (!console::ReadWholeFile(InputFileName.Str(), contents))
    throw console::IoError(Shown(InputFileName), "cannot be opened for reading");
  const int limit = NewResultsFile ? kMaxTaskFileLines : kMaxTaskLines;
  for (const std::string& raw : console::SplitLines(contents)) {
    if (checksumSeen) {
      // The checksum line ends a results file; lines after it were added by hand.
      if (raw.empty()) continue;
      Refuse(55);
      return false;
    }
    Text<80> line(raw);
    if (NewResultsFile) BlankRecordedLength(line);
    if (TaskLineCount < limit && line.First() != '$' && (!NewResultsFile || line.First() != '%')) {
      TaskList[++TaskLineCount] = line;
      if (StartsWith(line, kErrorLinePrefix)) {
        errorSeen = true;
        shell::ErrorCount = formula::LeadingNumber(line.From(kErrorLinePrefix.Length() + 1));
      }
      if (StartsWith(line, kNameLinePrefix)) nameSeen = true;
    }
    if (!NewResultsFile && StartsWith(line, kChecksumPrefix)) {
      checksumSeen = true;
      std::int32_t value = 0;
      if (!ReadChecksumValue(std::string_view(raw).substr(kChecksumPrefix.Length()), value) ||
          value != ResultsChecksum()) {
        Refuse(55);
        return false;
      }
    }
  }
  if (!NewResultsFile && !(nameSeen && errorSeen && checksumSeen && EndsWithErrorAndNameLines())) {
    Refuse(56);
    return false;
  }
  if (NewResultsFile) {
    shell::ErrorCount = 0;
    AppendLine(kErrorLinePrefix + "0");
    shell::WriteAt(shell::Message(57), 1, kStudentMessageRow, 80, shell::kLightBlue, shell::kBlack);
    console::GotoXY(1, kStudentNameRow);
    Text<80> student;
    formula::EditLine(student, formula::TextMode, ok, kStudentKeyRow);
    AppendLine(kNameLinePrefix + student);
    SaveResults();
  }
  SetUpScore();
  ShowTaskStatus();
  if (ScoringActive) ShowScoreLine();
  return ok;
}

void ResetTaskFilesState() {
  InputFileName = Text<80>();
}

}  // namespace tasks
