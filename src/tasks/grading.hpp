// Grading a class: each student's results file read and verified exactly as the program reads it
// back, and what it says: the student's name, the tasks with their recorded and reference
// lengths, the error count and the score line the student sees; then every recorded task
// checked against the proof archive beside the file, so that only a real proof scores.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.hpp"
#include "tasks/proof_file.hpp"

namespace tasks {

using base::Text;

/// The largest file taken for a results file. The program writes at most 200 lines of 79
/// characters and a checksum line, some 16 KB.
inline constexpr size_t kLargestResultsFile = 1 << 20;
/// The largest file taken for a proof archive: 200 tasks of proofs of a few hundred sequents.
inline constexpr size_t kLargestProofArchive = 16 << 20;

/// One task line of a results file.
struct GradedTask {
  int taskNumber = 0;
  /// The goal, blanks removed, as the task list shows it.
  Text<80> goal;
  bool hasReference = false;
  int referenceLength = 0;
  /// Recorded as solved: the length of the shortest proof recorded for it.
  bool recorded = false;
  int recordedLength = 0;
  /// Solved and scored: recorded, with its proof behind it when the file's proofs are kept.
  bool solved = false;
  /// For a recorded task of a file whose proofs are kept: why the archive holds no proof behind
  /// the recorded length ("the archive holds no proof of it"); empty when it does.
  std::string noProof;
  /// The archive's proof of the task when it reads as a proof: the proof behind the recorded
  /// length when noProof is empty.
  StoredProof proof;

  /// The task as the teacher set it, whatever the student did with it.
  bool SameTask(const GradedTask& other) const {
    return taskNumber == other.taskNumber && goal == other.goal &&
           hasReference == other.hasReference && referenceLength == other.referenceLength;
  }
};

/// What became of one results file.
enum class FileStatus {
  /// Verified and scored.
  kGraded,
  /// The checksum does not match its lines, or it holds what the program never writes.
  kChanged,
  /// No error, name or checksum line: not a results file the program wrote out.
  kIncomplete,
  /// 0 bytes: left by a start that ended in its first dialogues.
  kEmpty,
  /// Larger than kLargestResultsFile.
  kTooLarge,
  /// Missing, a folder, or unreadable: see reason.
  kUnreadable,
};

/// Whether the recorded tasks of a results file were checked against proofs.
enum class ProofsKept {
  /// No archive beside a results file that records tasks: one made before proofs were kept,
  /// graded by its results alone.
  kNotKept,
  /// The archive was read (or nothing is recorded, so nothing needs a proof).
  kKept,
  /// An archive is there but cannot be read: no recorded task has a proof behind it.
  kUnreadable,
};

/// One results file graded.
struct GradedFile {
  /// The name as given (a path, in the file system's UTF-8).
  std::string name;
  FileStatus status = FileStatus::kUnreadable;
  /// For kUnreadable: why, in the operating system's words.
  std::string reason;

  /// For kGraded: the student's name (code page 437, from the name line).
  std::string student;
  /// Every task line, in file order.
  std::vector<GradedTask> tasks;
  int solved = 0;
  int errors = 0;
  /// Every task line has a reference length: the program sums a score and shows its line.
  bool scored = false;
  int scoreTotal = 0;
  int referenceSum = 0;
  /// The score line as the program shows it ("Score: (8-2)/11=55%"); empty when not scored.
  std::string scoreLine;
  /// The percentage of the score line; only when it shows one (the reference lengths add up
  /// to more than 0).
  bool hasPercent = false;
  int percent = 0;

  /// For kGraded: the proofs behind the recorded tasks.
  ProofsKept proofs = ProofsKept::kNotKept;
  /// The archive's name as found beside the results file, and for kUnreadable why.
  std::string archive;
  std::string archiveReason;
  /// The recorded tasks without a proof behind them: not solved, not scored.
  int unproven = 0;
  /// What copies are told by: the file's lines other than its name and checksum lines, and the
  /// archive's bytes.
  std::string resultsWithoutName;
  std::string archiveBytes;
};

/// Verifies and grades the bytes of a results file with the program's own reading, checksum and
/// score. Uses the program's work state, which it leaves reset.
GradedFile GradeContents(std::string name, std::string_view bytes);
/// Checks the recorded tasks of a graded file against the bytes of its proof archive: each needs
/// an entry whose proof is of the task's goal, finished, every step one the program takes at the
/// task's level, and no longer than the recorded length. Tasks without one are not solved and
/// their shares leave the score.
void CheckProofs(GradedFile& file, std::string_view archiveBytes);
/// For an archive that is there but cannot be read: no recorded task has a proof behind it.
void ArchiveUnreadable(GradedFile& file, const std::string& reason);
/// The names of a folder's entries by their names folded to capitals, so that a class folder is
/// listed once to find every archive in any case.
using FolderNames = std::map<std::string, std::vector<std::string>>;
FolderNames NamesIn(const std::filesystem::path& folder);
/// The proof archive beside a results file: NAME.PRS for NAME.RES, in any case; empty when there
/// is none. Several that differ only in case are named in several. The folder's names, when
/// given, are those of the results file's folder.
std::filesystem::path ArchiveBeside(const std::filesystem::path& resultsFile,
                                    std::vector<std::string>& several,
                                    const FolderNames* names = nullptr);
/// Reads a file (at most kLargestResultsFile bytes) and grades it, with the archive beside it.
GradedFile GradeFile(const std::filesystem::path& path, const FolderNames* names = nullptr);
/// Grades every results file of a folder (see ResultsFilesIn), in name order. False (reason
/// set) when the folder cannot be listed.
bool GradeFolder(const std::filesystem::path& folder, std::vector<GradedFile>& files,
                 std::string& reason);

/// The results files of a folder: regular files whose name ends in ".RES" in any case, in name
/// order. False (reason set) when the folder cannot be listed.
bool ResultsFilesIn(const std::filesystem::path& folder, std::vector<std::filesystem::path>& files,
                    std::string& reason);

/// Why a file was not graded, in a few words ("changed outside Turnstile").
std::string StatusText(const GradedFile& file);
/// What became of the proofs of a graded file: "proofs checked", "proofs not kept", "proof
/// archive unreadable", or "no proof behind task 12" (tasks 3, 12); briefly, for a table cell,
/// "checked", "not kept", "unreadable" or "2 missing".
std::string ProofsText(const GradedFile& file, bool brief = false);

}  // namespace tasks
