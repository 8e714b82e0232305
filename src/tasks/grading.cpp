/*
 * Grading runs in two stages that share one GradedFile. GradeContents reads the bytes of a results
 * file and fills in tasks, errors and score as recorded; then CheckProofs or ArchiveUnreadable
 * sets noProof on recorded tasks, and TakeOutUnproven lowers the counts and the score to match.
 * The second stage acts on files with status kGraded and corrects totals already present, so it
 * has to come after the first. GradeFile runs both for one path, using ArchiveBeside to find the
 * archive, and GradeFolder does so for a folder. ProofsText and StatusText put the outcome into
 * words.
 */
#include "tasks/grading.hpp"

#include <algorithm>

#include "base/cp437.hpp"
#include "console/files.hpp"
#include "tasks/proof_archive.hpp"
#include "tasks/proof_behind.hpp"
#include "tasks/status.hpp"
#include "tasks/task_files.hpp"
#include "tasks/task_line.hpp"

namespace tasks {
namespace {

const Text<9> kNameLinePrefix("%STUDENT=");

// A file name folded for comparing without regard to case.
std::string Folded(std::string name) {
  // The cast to Byte comes first because char may be signed: a character above 127 would otherwise
  // be passed on as a negative number.
  for (char& c : name) c = static_cast<char>(cp437::UpperCase(static_cast<Byte>(c)));
  return name;
}

// The recorded tasks without a proof behind them are not solved, and their shares leave the
// score as the program would sum it without them.
void TakeOutUnproven(GradedFile& file) {
  // Clearing solved also guards the totals: a task already taken out is skipped, so its share is
  // not subtracted twice. With reference length 5 and recorded length 7 the share is 2*5-7 = 3;
  // with recorded length 12 it is 0, not -2.
  for (GradedTask& task : file.tasks) {
    if (!task.recorded || task.noProof.empty() || !task.solved) continue;
    task.solved = false;
    --file.solved;
    ++file.unproven;
    if (file.scored) file.scoreTotal -= std::max(2 * task.referenceLength - task.recordedLength, 0);
  }
  // The score line and percentage were made from the old total, so both are made again. The
  // reference sum keeps the tasks taken out: a total of 8 with 2 errors over 11 that loses a share
  // of 3 becomes (5-2)/11.
  if (!file.scored) return;
  session::WorkState work;
  work.ScoreTotal = file.scoreTotal;
  work.ErrorCount = file.errors;
  work.ReferenceSum = file.referenceSum;
  file.scoreLine = ScoreLineText(work);
  if (file.hasPercent)
    file.percent = RoundedPercent(file.scoreTotal - file.errors, file.referenceSum);
}

// The student's name from the name line (the last line the program writes).
std::string StudentName(const session::WorkState& work) {
  // Searched from the end, so the last line with the prefix gives the name; the result is empty
  // when there is none.
  for (int i = work.TaskLineCount; i >= 1; --i) {
    const Text<79>& line = work.TaskList[i];
    if (line.Left(kNameLinePrefix.Length()) == kNameLinePrefix)
      return line.From(kNameLinePrefix.Length() + 1).Str();
  }
  return {};
}

}  // namespace

// Each early return leaves the tasks empty and the counts at 0, so status has to be looked at
// before the other fields.
GradedFile GradeContents(std::string name, std::string_view bytes) {
  GradedFile file;
  file.name = std::move(name);
  if (bytes.empty()) {
    file.status = FileStatus::kEmpty;
    return file;
  }
  if (bytes.size() > kLargestResultsFile) {
    file.status = FileStatus::kTooLarge;
    return file;
  }
  // The file is read as the program reads it back, into work of its own; the first line of the
  // task list (the offer of an own goal) is no part of a file.
  session::WorkState work;
  static const ui::MessageTable kDefaultMessages;
  switch (ReadTaskList(work, kDefaultMessages, std::string(bytes), false)) {
    case ListReading::Changed:
      file.status = FileStatus::kChanged;
      break;
    case ListReading::Incomplete:
      file.status = FileStatus::kIncomplete;
      break;
    case ListReading::Read:
      file.status = FileStatus::kGraded;
      break;
  }
  if (file.status != FileStatus::kGraded) return file;
  // Called before the score fields of work are copied into the file below.
  SetUpScore(work);
  for (int i = 1; i <= work.TaskLineCount; ++i) {
    const Text<79>& line = work.TaskList[i];
    if (!IsTaskLine(line)) continue;
    const TaskLineFields fields = ReadTaskLine(line);
    GradedTask task;
    task.taskNumber = fields.taskNumber;
    task.goal = fields.goal;
    task.hasReference = fields.hasReference;
    task.referenceLength = fields.referenceLength;
    // Both flags start out equal. Later solved may be cleared while recorded stays, which is how a
    // report can still name a task without a proof.
    task.recorded = task.solved = fields.hasBestLength;
    task.recordedLength = fields.bestLength;
    if (task.solved) ++file.solved;
    file.tasks.push_back(task);
  }
  file.student = StudentName(work);
  for (const std::string& line : console::SplitLines(std::string(bytes)))
    if (line.rfind(kNameLinePrefix.Str(), 0) != 0 && line.rfind("$KS=", 0) != 0)
      file.resultsWithoutName += line + "\n";
  // Nothing recorded needs no proof: such a file has no archive and misses none.
  if (file.solved == 0) file.proofs = ProofsKept::kKept;
  file.errors = work.ErrorCount;
  file.scored = work.ScoringActive;
  file.scoreTotal = work.ScoreTotal;
  file.referenceSum = work.ReferenceSum;
  if (file.scored) {
    file.scoreLine = ScoreLineText(work);
    file.hasPercent = work.ReferenceSum > 0;
    if (file.hasPercent)
      file.percent = RoundedPercent(work.ScoreTotal - work.ErrorCount, work.ReferenceSum);
  }
  return file;
}

// An archive that was read counts as kKept even if it proves none of the tasks; what is missing
// shows per task in noProof and in the unproven count.
void CheckProofs(GradedFile& file, std::string_view archiveBytes) {
  if (file.status != FileStatus::kGraded) return;
  file.proofs = ProofsKept::kKept;
  file.archiveBytes = std::string(archiveBytes);
  const std::vector<TaskProof> entries = ReadTaskProofs(archiveBytes);
  for (GradedTask& task : file.tasks) {
    if (!task.recorded) continue;
    // The entry is null when the archive has none for this task, hence the test before its check
    // is looked at.
    const TaskProof* entry = FindTaskProof(entries, task.taskNumber);
    task.noProof = NoProofReason(entry, task.goal, task.recordedLength);
    if (entry && entry->check.Ok()) task.proof = entry->proof;
  }
  TakeOutUnproven(file);
}

void ArchiveUnreadable(GradedFile& file, const std::string& reason) {
  if (file.status != FileStatus::kGraded) return;
  file.proofs = ProofsKept::kUnreadable;
  file.archiveReason = reason;
  for (GradedTask& task : file.tasks)
    if (task.recorded) task.noProof = "the proof archive cannot be read: " + reason;
  TakeOutUnproven(file);
}

FolderNames NamesIn(const std::filesystem::path& folder) {
  FolderNames names;
  std::error_code ec;
  // A bare file name such as "ann.RES" has an empty parent path, which stands for the current
  // folder here.
  std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, ec);
  for (std::filesystem::directory_iterator end; !ec && entries != end; entries.increment(ec)) {
    const std::string name = entries->path().filename().string();
    names[Folded(name)].push_back(name);
  }
  // Directory order is unspecified; sorting gives names that differ only in case a fixed order in
  // messages.
  for (auto& [folded, same] : names) std::sort(same.begin(), same.end());
  return names;
}

// An empty path has two meanings, told apart by several: empty when no archive was found, filled
// when more than one name matches.
std::filesystem::path ArchiveBeside(const std::filesystem::path& resultsFile,
                                    std::vector<std::string>& several, const FolderNames* names) {
  several.clear();
  const std::filesystem::path folder = resultsFile.parent_path();
  // The name the program gives the archive comes first, before others of another case.
  const std::string own = ProofArchiveName(resultsFile.filename().string());
  std::error_code ec;
  // The link itself is looked at, so a dangling link counts as present. So does a name whose
  // status cannot be obtained, and the fault then surfaces when the archive is read.
  if (std::filesystem::symlink_status(folder / own, ec).type() !=
      std::filesystem::file_type::not_found)
    return (folder / own).lexically_normal();
  // The listing needs a variable of its own because all refers to it; with names given it stays
  // empty and the folder is not read again.
  const FolderNames listed = names ? FolderNames{} : NamesIn(folder);
  const FolderNames& all = names ? *names : listed;
  const auto found =
      all.find(Folded(resultsFile.stem().string() + std::string(kProofArchiveExtension)));
  if (found == all.end()) return {};
  if (found->second.size() > 1) {
    several = found->second;
    return {};
  }
  return (folder / found->second.front()).lexically_normal();
}

GradedFile GradeFile(const std::filesystem::path& path, const FolderNames* names) {
  const console::FileRead read = console::ReadRegularFileAt(path, kLargestResultsFile);
  if (!read.Ok()) {
    GradedFile file;
    file.name = path.string();
    file.status = read.fault == console::ReadFault::kTooLarge ? FileStatus::kTooLarge
                                                              : FileStatus::kUnreadable;
    file.reason = read.Explanation();
    return file;
  }
  GradedFile file = GradeContents(path.string(), read.contents);
  if (file.status != FileStatus::kGraded) return file;
  std::vector<std::string> several;
  const std::filesystem::path archive = ArchiveBeside(path, several, names);
  // Tested before the empty path, which is returned in this case too: otherwise ambiguous archives
  // would pass for no archive, and the recorded tasks would keep their score.
  if (!several.empty()) {
    std::string list;
    for (const std::string& n : several) list += (list.empty() ? "" : ", ") + n;
    ArchiveUnreadable(file, "several archives differ only in case: " + list);
    return file;
  }
  if (archive.empty()) return file;
  file.archive = archive.string();
  const console::FileRead kept = console::ReadRegularFileAt(archive, kLargestProofArchive);
  if (kept.fault == console::ReadFault::kTooLarge)
    ArchiveUnreadable(file, "too large for a proof archive");
  else if (!kept.Ok())
    ArchiveUnreadable(file, kept.Explanation());
  else
    CheckProofs(file, kept.contents);
  return file;
}

// Appends to files without clearing it, so several folders can be gathered in one list; when the
// listing fails nothing is added.
bool GradeFolder(const std::filesystem::path& folder, std::vector<GradedFile>& files,
                 std::string& reason) {
  std::vector<std::filesystem::path> paths;
  if (!ResultsFilesIn(folder, paths, reason)) return false;
  const FolderNames names = NamesIn(folder);
  for (const std::filesystem::path& path : paths) files.push_back(GradeFile(path, &names));
  return true;
}

bool ResultsFilesIn(const std::filesystem::path& folder, std::vector<std::filesystem::path>& files,
                    std::string& reason) {
  files.clear();
  std::error_code ec;
  std::filesystem::directory_iterator entries(folder, ec);
  for (std::filesystem::directory_iterator end; !ec && entries != end; entries.increment(ec)) {
    // Kept apart from ec, so an entry whose kind cannot be told is skipped without ending the
    // listing.
    std::error_code kindError;
    if (!entries->is_regular_file(kindError)) continue;
    // "class/ann.RES", and "ann.RES" for a file of the current folder.
    if (Folded(entries->path().extension().string()) == ".RES")
      files.push_back(entries->path().lexically_normal());
  }
  if (ec) {
    reason = ec.message();
    return false;
  }
  std::sort(files.begin(), files.end());
  return true;
}

std::string ProofsText(const GradedFile& file, bool brief) {
  // Missing proofs come before the archive's state: an unreadable archive with tasks 3 and 12
  // recorded gives "no proof behind tasks 3, 12", or "2 missing" in brief. "unreadable" appears
  // when nothing was recorded.
  if (file.unproven > 0 && brief) return std::to_string(file.unproven) + " missing";
  if (file.unproven > 0) {
    std::string tasks;
    for (const GradedTask& t : file.tasks)
      if (t.recorded && !t.noProof.empty())
        tasks += (tasks.empty() ? "" : ", ") + std::to_string(t.taskNumber);
    return "no proof behind task" + std::string(file.unproven > 1 ? "s " : " ") + tasks;
  }
  switch (file.proofs) {
    case ProofsKept::kNotKept:
      return brief ? "not kept" : "proofs not kept";
    case ProofsKept::kUnreadable:
      return brief ? "unreadable" : "proof archive unreadable";
    case ProofsKept::kKept:
      break;
  }
  return brief ? "checked" : "proofs checked";
}

std::string StatusText(const GradedFile& file) {
  switch (file.status) {
    case FileStatus::kGraded:
      return "graded";
    case FileStatus::kChanged:
      return "changed outside Turnstile";
    case FileStatus::kIncomplete:
      return "not a results file: its error, name or checksum line is missing";
    case FileStatus::kEmpty:
      return "empty";
    case FileStatus::kTooLarge:
      return "too large for a results file";
    case FileStatus::kUnreadable:
      return "cannot be read: " + file.reason;
  }
  return {};
}

}  // namespace tasks
