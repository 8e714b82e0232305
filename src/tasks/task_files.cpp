#include "tasks/task_files.hpp"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/cp437.hpp"
#include "base/message_numbers.hpp"
#include "console/errors.hpp"
#include "console/files.hpp"
#include "console/screen.hpp"
#include "editor/editor.hpp"
#include "formula/text_ops.hpp"
#include "tasks/results_file.hpp"
#include "tasks/status.hpp"
#include "tasks/task_line.hpp"
#include "tasks/work.hpp"
#include "ui/messages.hpp"
#include "ui/refusal.hpp"
#include "ui/regions.hpp"
#include "ui/writer.hpp"

namespace tasks {
namespace {

using ui::CommandRow;
using ui::MessageRow;

constexpr int kStudentMessageRow = 19;
constexpr int kStudentNameRow = 20;
constexpr int kStudentKeyRow = 21;
// Under the results-file name, in the tree area: why a name was not taken.
constexpr int kResultsNoteRow = 17;
constexpr int kExtensionLength = 4;  // ".RES", ".TSK"

const Text<8> kErrorLinePrefix("%MIINUS=");
const Text<9> kNameLinePrefix("%STUDENT=");
const Text<4> kChecksumPrefix("$KS=");

template <int N, int M>
bool StartsWith(const Text<N>& line, const Text<M>& prefix) {
  return line.Left(prefix.Length()) == prefix;
}

std::string Shown(const Text<80>& name) {
  return cp437::ToUtf8(name);
}

// A refusal of the file read: the message, then a key.
void Refuse(msg::Number message) {
  ui::ShowRefusal(ui::Message(message), ui::Quietly());
}

// Edits a name in the plain-text editor of the file dialogues (no teacher key): the prompt on
// one row, the name under it in blue on light grey, the key line on keyRow.
bool EditFileName(msg::Number message, int promptRow, Text<80>& name, int keyRow) {
  ui::WriteAt(ui::Message(message), 1, promptRow, 80, ui::kLightBlue, ui::kBlack);
  ui::WriteAt(name, 1, promptRow + 1, 80, ui::kBlue, ui::kLightGrey);
  console::GotoXY(1, promptRow + 1);
  bool ok = false;
  editor::EditLine(name, editor::TextMode, ok, keyRow, nullptr, editor::kNoTeacherKey);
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
  return Work.TaskLineCount >= 2 &&
         StartsWith(Work.TaskList[Work.TaskLineCount - 1], kErrorLinePrefix) &&
         StartsWith(Work.TaskList[Work.TaskLineCount], kNameLinePrefix);
}

// Message 80 with the names of the files that differ from a typed name only in case, on a row
// under a file dialogue.
void ShowSeveralNames(const console::FoundName& found, int row) {
  Text<80> text = ui::Message(msg::kSeveralInOtherCase);
  for (const std::string& name : found.several) text += " " + name;
  ui::WriteAt(text, 1, row, 80, ui::kLightBlue, ui::kBlack);
}

// A task file's text in the code page: a teacher may have written it in UTF-8.
cp437::CodePageText ReadTaskFile(const Text<80>& name) {
  std::string contents;
  if (!console::ReadWholeFile(name.Str(), contents))
    throw console::IoError(Shown(name), "cannot be opened for reading");
  return cp437::ReadAsCodePage(contents);
}

// Message 81 with the line of a UTF-8 task file that holds a character the code page lacks.
Text<80> UnknownCharacterText(const cp437::CodePageText& read) {
  return ui::Message(msg::kCharacterNotInCodePage) + " " + std::to_string(read.refusedLine);
}

void AppendLine(const Text<255>& line) {
  if (Work.TaskLineCount < kMaxTaskLines) Work.TaskList[++Work.TaskLineCount] = line;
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

void SetUpScore() {
  Work.TaskCurrent = 0;
  Work.TaskRow = 1;
  Work.TaskTop = 0;
  std::string marks(kStatusLength, ' ');
  Work.ScoringActive = true;
  Work.ReferenceSum = 0;
  Work.ScoreTotal = 0;
  Work.BestLength.fill(0);
  int highest = 0;
  for (int i = 1; i <= Work.TaskLineCount; ++i) {
    const Text<79>& line = Work.TaskList[i];
    if (!IsTaskLine(line)) continue;
    const int j = formula::LeadingNumber(Text<80>(line));
    highest = std::max(highest, j);
    int reference = 0;
    if (line.Contains('/')) {
      reference = NumberAfter(line, '/');
      Work.ReferenceSum += reference;
    } else {
      Work.ScoringActive = false;
    }
    if (line.Contains('#')) {
      const int best = NumberAfter(line, '#');
      // Numbers above the table are kept in the list but have no recorded length.
      if (j >= 1 && j <= kMaxTaskNumber) Work.BestLength[j] = static_cast<std::int16_t>(best);
      if (best > 0 && j >= 1 && j <= kStatusLength) marks[j - 1] = '+';
      if (Work.ScoringActive) Work.ScoreTotal += std::max(2 * reference - best, 0);
    }
    if (j >= 1 && j <= kStatusLength && marks[j - 1] != '+')
      marks[j - 1] = static_cast<char>('0' + j % 10);
  }
  marks.resize(std::min(highest, kStatusLength));
  Work.TaskStatus = Text<kStatusLength>(marks);
}

void ShowTaskStatus() {
  Text<80> shown(Work.TaskStatus);
  shown.Truncate(kShownStatusLength);
  ui::WriteAt(shown, 1, ui::StatusRow, 80, ui::kBlue, ui::kGreen);
}

bool OpenResultsFiles() {
  Work.ResultsFileName = Text<80>();
  Text<80> typed;
  for (;;) {
    if (!EditFileName(msg::kResultsFileName, MessageRow + 5, typed, CommandRow + 5)) return false;
    Text<80> name = ResultsFileNameFor(typed);
    // A name must stay inside the program's folder and must not be the bare extension.
    if (name.Length() > kExtensionLength && console::IsPlainFileName(name.Str())) {
      const console::FoundName found = console::FindFileName(name.Str());
      if (found.match != console::NameMatch::kSeveral) {
        Work.ResultsFileName = Text<80>(found.name);
        ui::ClearRows(kResultsNoteRow, kResultsNoteRow, ui::kLightGrey);
        break;
      }
      ShowSeveralNames(found, kResultsNoteRow);
      continue;
    }
    ui::Beep();
  }
  // The student learns now, not at the first save, when the folder takes no results file.
  console::CheckCanWrite(Work.ResultsFileName.Str());
  // A file of 0 bytes holds no work: it is what a start ended in its dialogues leaves behind.
  if (console::FileCanBeOpened(Work.ResultsFileName.Str()) &&
      !console::IsEmptyFile(Work.ResultsFileName.Str())) {
    Work.NewResultsFile = false;
    Work.TaskFileName = Work.ResultsFileName;
    Work.InputFileName = Work.ResultsFileName;
    return true;
  }
  // Something is there but cannot be read: creating the file anew would destroy it.
  if (SomethingNamed(Work.ResultsFileName) && !console::IsEmptyFile(Work.ResultsFileName.Str()))
    throw console::IoError(Shown(Work.ResultsFileName), "cannot be opened for reading");
  Work.NewResultsFile = true;
  console::CreateEmptyFile(Work.ResultsFileName.Str());
  Work.TaskFileName = Text<80>();
  for (;;) {
    if (!EditFileName(msg::kTaskFileName, MessageRow, Work.TaskFileName, CommandRow)) {
      // The empty file made a moment ago would lock the student out next time (it has no name,
      // error or checksum line): take it away again.
      console::RemoveFile(Work.ResultsFileName.Str());
      return false;
    }
    Work.TaskFileName = TaskFileNameFor(Work.TaskFileName);
    console::FoundName found;
    if (console::IsPlainFileName(Work.TaskFileName.Str()))
      found = console::FindFileName(Work.TaskFileName.Str());
    if (found.match == console::NameMatch::kSeveral) {
      ShowSeveralNames(found, MessageRow + 2);
      continue;
    }
    if (found.match != console::NameMatch::kNone && console::FileCanBeOpened(found.name)) {
      Work.TaskFileName = Text<80>(found.name);
      const cp437::CodePageText read = ReadTaskFile(Work.TaskFileName);
      if (read.refusedLine == 0) {
        Work.InputFileName = Work.TaskFileName;
        return true;
      }
      ui::WriteAt(UnknownCharacterText(read), 1, MessageRow + 2, 80, ui::kLightBlue, ui::kBlack);
      continue;
    }
    ui::WriteAt(ui::Message(msg::kCannotOpen), 1, MessageRow + 2, 80, ui::kLightBlue, ui::kBlack);
  }
}

ListReading ReadTaskList(const std::string& contents, bool newResultsFile) {
  Work.TaskList[0] = ui::Message(msg::kOwnGoalLine);
  for (int i = 1; i <= kMaxTaskLines; ++i) Work.TaskList[i] = Text<79>();
  Work.TaskLineCount = 0;
  // The program never writes a NUL byte: a zero adds nothing to the checksum, so one put into a
  // number (a length, the error count) would change what it says unseen.
  if (!newResultsFile && contents.find('\0') != std::string::npos) return ListReading::Changed;
  bool nameSeen = false, errorSeen = false, checksumSeen = false;
  const int limit = newResultsFile ? kMaxTaskFileLines : kMaxTaskLines;
  for (const std::string& raw : console::SplitLines(contents)) {
    if (checksumSeen) {
      // The checksum line ends a results file; lines after it were added by hand.
      if (raw.empty()) continue;
      return ListReading::Changed;
    }
    const Text<80> line = newResultsFile ? TakenOver(raw) : Text<80>(raw);
    if (!newResultsFile && line[std::min(line.Length(), 79)] == '\r') {
      // Saved again, the line would lose that CR and no longer match the checksum.
      return ListReading::Changed;
    }
    if (Work.TaskLineCount < limit && line.First() != '$' && (!newResultsFile || IsKept(line))) {
      Work.TaskList[++Work.TaskLineCount] = line;
      if (StartsWith(line, kErrorLinePrefix)) {
        errorSeen = true;
        Work.ErrorCount = formula::LeadingNumber(line.From(kErrorLinePrefix.Length() + 1));
      }
      if (StartsWith(line, kNameLinePrefix)) nameSeen = true;
    }
    if (!newResultsFile && StartsWith(line, kChecksumPrefix)) {
      checksumSeen = true;
      std::int32_t value = 0;
      if (!ReadChecksumValue(std::string_view(raw).substr(kChecksumPrefix.Length()), value) ||
          value != ResultsChecksum())
        return ListReading::Changed;
    }
  }
  if (!newResultsFile && !(nameSeen && errorSeen && checksumSeen && EndsWithErrorAndNameLines()))
    return ListReading::Incomplete;
  return ListReading::Read;
}

bool LoadTaskList() {
  bool ok = true;
  std::string contents;
  if (!console::ReadWholeFile(Work.InputFileName.Str(), contents))
    throw console::IoError(Shown(Work.InputFileName), "cannot be opened for reading");
  if (Work.NewResultsFile) {
    // Only a teacher's task file may come in UTF-8; a results file is the program's own.
    const cp437::CodePageText read = cp437::ReadAsCodePage(contents);
    if (read.refusedLine != 0) {
      ui::ShowRefusal(UnknownCharacterText(read), ui::Quietly());
      console::RemoveFile(Work.ResultsFileName.Str());
      return false;
    }
    contents = read.bytes;
  }
  switch (ReadTaskList(contents, Work.NewResultsFile)) {
    case ListReading::Changed:
      Refuse(msg::kResultsChanged);
      return false;
    case ListReading::Incomplete:
      Refuse(msg::kResultsIncomplete);
      return false;
    case ListReading::Read:
      break;
  }
  if (Work.NewResultsFile) {
    Work.ErrorCount = 0;
    AppendLine(kErrorLinePrefix + "0");
    ui::WriteAt(ui::Message(msg::kStudentName), 1, kStudentMessageRow, 80, ui::kLightBlue,
                ui::kBlack);
    console::GotoXY(1, kStudentNameRow);
    Text<80> student;
    editor::EditLine(student, editor::TextMode, ok, kStudentKeyRow, nullptr);
    AppendLine(kNameLinePrefix + student);
    SaveResults();
  }
  Work.ResultsFileReady = true;
  SetUpScore();
  ShowTaskStatus();
  if (Work.ScoringActive) ShowScoreLine();
  return ok;
}

}  // namespace tasks
