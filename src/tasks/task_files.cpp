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
#include "tasks/task_notation.hpp"
#include "ui/file_messages.hpp"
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
void Refuse(const ui::MessageTable& messages, msg::Number message) {
  ui::ShowRefusal(messages[message], ui::Quietly());
}

// Edits a name in the plain-text editor of the file dialogues (no teacher key): the prompt on
// one row, the name under it in blue on light grey, the key line on keyRow.
bool EditFileName(const ui::Texts& texts, msg::Number message, int promptRow, Text<80>& name,
                  int keyRow) {
  ui::WriteAt(texts.Message(message), 1, promptRow, 80, ui::kLightBlue, ui::kBlack);
  ui::WriteAt(name, 1, promptRow + 1, 80, ui::kBlue, ui::kLightGrey);
  console::GotoXY(1, promptRow + 1);
  bool ok = false;
  editor::EditorContext noTeacher;
  noTeacher.teacher = editor::kNoTeacherKey;
  editor::EditLine(texts, name, editor::TextMode, ok, keyRow, noTeacher);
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
bool EndsWithErrorAndNameLines(const session::WorkState& work) {
  return work.TaskLineCount >= 2 &&
         StartsWith(work.TaskList[work.TaskLineCount - 1], kErrorLinePrefix) &&
         StartsWith(work.TaskList[work.TaskLineCount], kNameLinePrefix);
}

// Message 80 with the names of the files that differ from a typed name only in case, on a row
// under a file dialogue.
void ShowSeveralNames(const ui::MessageTable& messages, const console::FoundName& found, int row) {
  Text<80> text = messages[msg::kSeveralInOtherCase];
  for (const std::string& name : found.several) text += " " + name;
  ui::WriteAt(text, 1, row, 80, ui::kLightBlue, ui::kBlack);
}

// A task file or a results file read whole, within the bound of a task list's file. IoError when
// reading fails once it is open.
console::FileRead ReadListFile(const Text<80>& name) {
  console::FileRead read = console::ReadRegularFile(name.Str(), kLargestTaskFile);
  if (read.fault == console::ReadFault::kReadError)
    throw console::IoError(Shown(name), read.reason);
  return read;
}

// Message 81 with the line of a UTF-8 task file that holds a character the code page lacks.
Text<80> UnknownCharacterText(const ui::MessageTable& messages, const TaskFileText& text) {
  return messages[msg::kCharacterNotInCodePage] + " " + std::to_string(text.read.refusedLine);
}

// The checksum passes over a line that holds "$", so such a line of a results file read back says
// nothing that can be trusted: its "$" become blanks and a recorded length in it goes (a results
// file made now holds no such line, and at its next save the line is covered).
void TrustOnlyCoveredLines(session::WorkState& work) {
  for (int i = 1; i <= work.TaskLineCount; ++i) {
    Text<79>& line = work.TaskList[i];
    if (!line.Contains('$')) continue;
    Text<80> wide(line);
    BlankRecordedLength(wide);
    for (int k = 1; k <= wide.Length(); ++k)
      if (wide[k] == '$') wide.Set(k, ' ');
    line = Text<79>(wide);
  }
}

void AppendLine(session::WorkState& work, const Text<255>& line) {
  if (work.TaskLineCount < session::kMaxTaskLines) work.TaskList[++work.TaskLineCount] = line;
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

void SetUpScore(session::WorkState& work) {
  work.TaskCurrent = 0;
  work.TaskRow = 1;
  work.TaskTop = 0;
  std::string marks(session::kStatusLength, ' ');
  work.ScoringActive = true;
  work.ReferenceSum = 0;
  work.ScoreTotal = 0;
  work.BestLength.fill(0);
  int highest = 0;
  for (int i = 1; i <= work.TaskLineCount; ++i) {
    const Text<79>& line = work.TaskList[i];
    if (!IsTaskLine(line)) continue;
    const int j = formula::LeadingNumber(Text<80>(line));
    highest = std::max(highest, j);
    int reference = 0;
    if (line.Contains('/')) {
      reference = NumberAfter(line, '/');
      work.ReferenceSum += reference;
    } else {
      work.ScoringActive = false;
    }
    if (line.Contains('#')) {
      const int best = NumberAfter(line, '#');
      // Numbers above the table are kept in the list but have no recorded length.
      if (j >= 1 && j <= session::kMaxTaskNumber)
        work.BestLength[j] = static_cast<std::int16_t>(best);
      if (best > 0 && j >= 1 && j <= session::kStatusLength) marks[j - 1] = '+';
      if (work.ScoringActive) work.ScoreTotal += std::max(2 * reference - best, 0);
    }
    if (j >= 1 && j <= session::kStatusLength && marks[j - 1] != '+')
      marks[j - 1] = static_cast<char>('0' + j % 10);
  }
  marks.resize(std::min(highest, session::kStatusLength));
  work.TaskStatus = Text<session::kStatusLength>(marks);
}

void ShowTaskStatus(const session::WorkState& work) {
  Text<80> shown(work.TaskStatus);
  shown.Truncate(kShownStatusLength);
  ui::WriteAt(shown, 1, ui::StatusRow, 80, ui::kBlue, ui::kGreen);
}

bool OpenResultsFiles(session::Session& session) {
  session::WorkState& work = session.work;
  const ui::Texts& texts = session.texts;
  work.ResultsFileName = Text<80>();
  Text<80> typed;
  for (;;) {
    if (!EditFileName(texts, msg::kResultsFileName, MessageRow + 5, typed, CommandRow + 5))
      return false;
    Text<80> name = ResultsFileNameFor(typed);
    // A name must stay inside the program's folder and must not be the bare extension.
    if (name.Length() <= kExtensionLength || !console::IsPlainFileName(name.Str())) {
      ui::Beep();
      continue;
    }
    const console::FoundName found = console::FindFileName(name.Str());
    if (found.match == console::NameMatch::kSeveral) {
      ShowSeveralNames(texts.messages, found, kResultsNoteRow);
      continue;
    }
    // A pipe or a device would be waited on for good and a folder holds no work: another name.
    const console::FileRead probe = console::ProbeFile(found.name);
    if (probe.fault == console::ReadFault::kNotAFile) {
      ui::WriteAt(ui::ReadFaultText(texts.messages, found.name, probe), 1, kResultsNoteRow, 80,
                  ui::kLightBlue, ui::kBlack);
      continue;
    }
    work.ResultsFileName = Text<80>(found.name);
    ui::ClearRows(kResultsNoteRow, kResultsNoteRow, ui::kLightGrey);
    break;
  }
  // The student learns now, not at the first save, when the folder takes no results file.
  console::CheckCanWrite(work.ResultsFileName.Str());
  // A file of 0 bytes holds no work: it is what a start ended in its dialogues leaves behind.
  if (console::FileCanBeOpened(work.ResultsFileName.Str()) &&
      !console::IsEmptyFile(work.ResultsFileName.Str())) {
    work.NewResultsFile = false;
    work.TaskFileName = work.ResultsFileName;
    work.InputFileName = work.ResultsFileName;
    return true;
  }
  // Something is there but cannot be read: creating the file anew would destroy it.
  if (SomethingNamed(work.ResultsFileName) && !console::IsEmptyFile(work.ResultsFileName.Str()))
    throw console::IoError(
        Shown(work.ResultsFileName),
        "cannot be opened for reading: " + console::OpenFailureReason(work.ResultsFileName.Str()));
  work.NewResultsFile = true;
  console::CreateEmptyFile(work.ResultsFileName.Str());
  work.TaskFileName = Text<80>();
  for (;;) {
    if (!EditFileName(texts, msg::kTaskFileName, MessageRow, work.TaskFileName, CommandRow)) {
      // The empty file made a moment ago would lock the student out next time (it has no name,
      // error or checksum line): take it away again.
      console::RemoveFile(work.ResultsFileName.Str());
      return false;
    }
    work.TaskFileName = TaskFileNameFor(work.TaskFileName);
    console::FoundName found;
    if (console::IsPlainFileName(work.TaskFileName.Str()))
      found = console::FindFileName(work.TaskFileName.Str());
    if (found.match == console::NameMatch::kSeveral) {
      ShowSeveralNames(texts.messages, found, MessageRow + 2);
      continue;
    }
    if (found.match == console::NameMatch::kNone) {
      ui::WriteAt(texts.Message(msg::kCannotOpen), 1, MessageRow + 2, 80, ui::kLightBlue,
                  ui::kBlack);
      continue;
    }
    const console::FileRead read = ReadListFile(Text<80>(found.name));
    if (!read.Ok()) {
      ui::WriteAt(ui::ReadFaultText(texts.messages, found.name, read), 1, MessageRow + 2, 80,
                  ui::kLightBlue, ui::kBlack);
      continue;
    }
    // A teacher may have written the task file in UTF-8: it must hold only what the code page
    // can show.
    work.TaskFileName = Text<80>(found.name);
    const TaskFileText text = ReadTaskFileText(read.contents);
    if (text.read.refusedLine == 0) {
      work.InputFileName = work.TaskFileName;
      return true;
    }
    ui::WriteAt(UnknownCharacterText(texts.messages, text), 1, MessageRow + 2, 80, ui::kLightBlue,
                ui::kBlack);
  }
}

ListReading ReadTaskList(session::WorkState& work, const ui::MessageTable& messages,
                         const std::string& contents, bool newResultsFile) {
  work.TaskList[0] = messages[msg::kOwnGoalLine];
  for (int i = 1; i <= session::kMaxTaskLines; ++i) work.TaskList[i] = Text<79>();
  work.TaskLineCount = 0;
  // The program never writes a NUL byte: a zero adds nothing to the checksum, so one put into a
  // number (a length, the error count) would change what it says unseen.
  if (!newResultsFile && contents.find('\0') != std::string::npos) return ListReading::Changed;
  bool nameSeen = false, errorSeen = false, checksumSeen = false;
  const int limit = newResultsFile ? kMaxTaskFileLines : session::kMaxTaskLines;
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
    if (work.TaskLineCount < limit && line.First() != '$' && (!newResultsFile || IsKept(line))) {
      // The program writes its error and name lines without "$": one with it escaped the
      // checksum by hand.
      if (!newResultsFile && line.Contains('$') &&
          (StartsWith(line, kErrorLinePrefix) || StartsWith(line, kNameLinePrefix)))
        return ListReading::Changed;
      work.TaskList[++work.TaskLineCount] = line;
      if (StartsWith(line, kErrorLinePrefix)) {
        errorSeen = true;
        work.ErrorCount = formula::LeadingNumber(line.From(kErrorLinePrefix.Length() + 1));
      }
      if (StartsWith(line, kNameLinePrefix)) nameSeen = true;
    }
    if (!newResultsFile && StartsWith(line, kChecksumPrefix)) {
      checksumSeen = true;
      std::int32_t value = 0;
      if (!ReadChecksumValue(std::string_view(raw).substr(kChecksumPrefix.Length()), value) ||
          value != ResultsChecksum(work))
        return ListReading::Changed;
    }
  }
  if (!newResultsFile &&
      !(nameSeen && errorSeen && checksumSeen && EndsWithErrorAndNameLines(work)))
    return ListReading::Incomplete;
  if (!newResultsFile) TrustOnlyCoveredLines(work);
  return ListReading::Read;
}

bool LoadTaskList(session::Session& session) {
  session::WorkState& work = session.work;
  const ui::Texts& texts = session.texts;
  bool ok = true;
  console::FileRead read = ReadListFile(work.InputFileName);
  if (read.fault == console::ReadFault::kTooLarge) {
    // No file the program writes is that large: it is not read, and not replaced either.
    ui::ShowRefusal(ui::ReadFaultText(texts.messages, work.InputFileName.Str(), read),
                    ui::Quietly());
    if (work.NewResultsFile) console::RemoveFile(work.ResultsFileName.Str());
    return false;
  }
  if (!read.Ok())
    throw console::IoError(Shown(work.InputFileName),
                           "cannot be opened for reading: " + read.Explanation());
  std::string& contents = read.contents;
  if (work.NewResultsFile) {
    // Only a teacher's task file may come in UTF-8 or ASCII forms; a results file is the
    // program's own.
    const TaskFileText text = ReadTaskFileText(contents);
    if (text.read.refusedLine != 0) {
      ui::ShowRefusal(UnknownCharacterText(texts.messages, text), ui::Quietly());
      console::RemoveFile(work.ResultsFileName.Str());
      return false;
    }
    contents = text.bytes;
  }
  switch (ReadTaskList(work, texts.messages, contents, work.NewResultsFile)) {
    case ListReading::Changed:
      Refuse(texts.messages, msg::kResultsChanged);
      return false;
    case ListReading::Incomplete:
      Refuse(texts.messages, msg::kResultsIncomplete);
      return false;
    case ListReading::Read:
      break;
  }
  if (work.NewResultsFile) {
    work.ErrorCount = 0;
    AppendLine(work, kErrorLinePrefix + "0");
    ui::WriteAt(texts.Message(msg::kStudentName), 1, kStudentMessageRow, 80, ui::kLightBlue,
                ui::kBlack);
    console::GotoXY(1, kStudentNameRow);
    Text<80> student;
    editor::EditLine(texts, student, editor::TextMode, ok, kStudentKeyRow);
    AppendLine(work, kNameLinePrefix + student);
    SaveResults(work);
  }
  work.ResultsFileReady = true;
  SetUpScore(work);
  ShowTaskStatus(work);
  if (work.ScoringActive) ShowScoreLine(work);
  return ok;
}

}  // namespace tasks
