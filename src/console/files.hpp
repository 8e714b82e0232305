// The program's one seam to the file system.
//
// Every file of the program lives in one folder: the current folder, or the folder a test
// session sets. The shipped message and help files are the one exception: when the program's
// folder has no copy of its own, they are read from the data folder of the installation (or of
// the build tree). Names are CP437 texts as the student typed them; on disk they are UTF-8.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace console {

/// The folder the program's files are looked for in (the current folder unless set).
void SetFileFolder(const std::filesystem::path& folder);
/// The path of a file of the program's folder.
std::filesystem::path PathOf(std::string_view name);

/// Where the shipped data files of a program may be: the places a data folder is chosen from.
struct DataFolderPlaces {
  /// The running program; empty when unknown.
  std::filesystem::path executable;
  /// The folder the build puts its programs in, and the data folder such programs read.
  std::filesystem::path buildPrograms;
  std::filesystem::path buildData;
  /// The data folder relative to the folder of an installation's programs ("../share/turnstile"),
  /// so that an installation moved elsewhere finds its own; empty when it cannot be relative.
  std::filesystem::path besidePrograms;
  /// The data folder of the installation the build was configured for.
  std::filesystem::path configured;
};
/// The places for the running program: its file from /proc/self/exe, the rest as built.
DataFolderPlaces ThisProgramsDataPlaces();
/// The one data folder the files are read from: the build's for a program of the build tree,
/// else the installation's beside the program, else the configured one; empty when none of
/// them is a folder. One folder, so that two installations' files are never mixed.
std::filesystem::path FindDataFolder(const DataFolderPlaces& places);
/// Sets the data folder (empty: none, every file comes from the program's folder).
void SetDataFolder(const std::filesystem::path& folder);
/// The data folder set, empty when none.
const std::filesystem::path& DataFolder();
/// The path to read a shipped data file from: the program's folder when it holds the file (a
/// teacher's own file wins), else the data folder when that holds it, else the program's folder,
/// so that a failure is reported for the file where it was looked for first.
std::filesystem::path ShippedFilePath(std::string_view name);

/// True when the name is a plain file name of the program's folder: not empty, no path
/// separator, not "." or "..".
bool IsPlainFileName(std::string_view name);

/// Why a file was not read.
enum class ReadFault {
  kNone,
  /// It cannot be opened: it is missing, or the permissions do not allow it.
  kCannotOpen,
  /// Something other than a regular file is there: a folder, a named pipe, a device, a socket.
  kNotAFile,
  /// It is larger than the reader takes.
  kTooLarge,
  /// Reading failed after it was opened.
  kReadError,
};

/// A whole file read, or why it was not.
struct FileRead {
  ReadFault fault = ReadFault::kNone;
  std::string contents;
  /// The operating system's words for kCannotOpen and kReadError; what is there for kNotAFile
  /// ("a named pipe"); the bound for kTooLarge ("1 MiB").
  std::string reason;

  bool Ok() const { return fault == ReadFault::kNone; }
  /// Why, as it follows a file's name: "No such file or directory", "is a named pipe", "is
  /// larger than 1 MiB".
  std::string Explanation() const;
};

/// The most that is read of a file whose reader names no bound of its own.
inline constexpr std::size_t kLargestFileRead = std::size_t{64} << 20;

/// Reads the whole of a regular file of at most limit bytes. Nothing waits: what is under the
/// path is looked at first, and anything but a regular file (a named pipe, a device, a folder)
/// is named without being opened; the file is opened without blocking and checked once more.
FileRead ReadRegularFileAt(const std::filesystem::path& path, std::size_t limit = kLargestFileRead);
/// ReadRegularFileAt for a file of the program's folder.
FileRead ReadRegularFile(std::string_view name, std::size_t limit = kLargestFileRead);
/// What ReadRegularFile would meet in opening the file, without reading it: kNone when it is a
/// regular file that can be opened for reading (its size is not looked at).
FileRead ProbeFile(std::string_view name);
/// Whether the name is a regular file that can be opened for reading.
bool FileCanBeOpened(std::string_view name);
/// Reads the whole file (at most kLargestFileRead bytes); false when it cannot be opened or is
/// no regular file. A read failure after opening throws IoError.
bool ReadWholeFile(std::string_view name, std::string& contents);
/// Reads the whole file at a path, like ReadWholeFile.
bool ReadWholeFileAt(const std::filesystem::path& path, std::string& contents);
/// Why the file cannot be opened for reading, as FileRead::Explanation gives it.
std::string OpenFailureReason(std::string_view name);
/// How a typed file name was found in the program's folder.
enum class NameMatch {
  /// Something is there under the name as typed.
  kExact,
  /// Nothing is there under the name as typed, but one file whose name differs only in case.
  kOtherCase,
  /// No file has the name in any case: a new file gets the name as typed.
  kNone,
  /// Several files differ from the name only in case; none of them is taken.
  kSeveral,
};

/// What a typed file name came to.
struct FoundName {
  NameMatch match = NameMatch::kNone;
  /// The name to use: the file's own for kExact and kOtherCase, the typed one for kNone, empty
  /// for kSeveral.
  std::string name;
  /// For kSeveral: the names that differ only in case, in sorted order.
  std::vector<std::string> several;
};

/// The file a typed plain file name (see IsPlainFileName) means, for names typed on a system
/// whose file names ignore case: the name as typed when anything is there under it, else the
/// one file (not a folder) of the program's folder whose name differs only in case.
FoundName FindFileName(std::string_view typed);

/// Splits file contents into lines; line ends are LF or CR LF, and a last line without a line
/// end counts as a line.
std::vector<std::string> SplitLines(const std::string& contents);

/// Replaces the file's contents so that no partial file is ever left behind and no link is ever
/// followed: the new contents go to a file of its own in the same folder, unnamed while it is
/// written where the file system allows (else NAME.new, made new and exclusively), flushed to
/// disk, put under NAME.new and renamed over the old file, and the folder is flushed. What an
/// earlier save that was cut short left under NAME.new (a file, or a link, never what it points
/// to) is taken away first. A replaced file keeps its permissions. IoError on failure; nothing
/// is left beside the file and the old file stays as it was, unless the flush of the folder
/// fails, which is reported with the new contents in place.
void WriteFileSafely(std::string_view name, std::string_view contents);
/// WriteFileSafely for a file given by its path (UTF-8, as on a command line).
void WriteFileSafelyAt(const std::filesystem::path& path, std::string_view contents);
/// Opens a new scratch file in the program's folder for reading and writing that has no name
/// there: nothing of it is left once it is closed or the program ends, however it ends (it is
/// unnamed, or made under a name of its own from shown and removed at once). Returns the file
/// descriptor; IoError naming shown on failure.
int OpenScratchFile(std::string_view shown);
/// Tests that WriteFileSafely can save the file: takes away what a save cut short left under
/// NAME.new and makes a new file in the folder and removes it again. IoError ("cannot be
/// written" and the reason) when it cannot.
void CheckCanWrite(std::string_view name);
/// Whether the name is a regular file of 0 bytes (not a link to one).
bool IsEmptyFile(std::string_view name);
/// Makes an empty file under the name, new and exclusively (never through a link); one that is
/// empty already stays. IoError on failure.
void CreateEmptyFile(std::string_view name);
/// Deletes the file (a link itself, never what it points to, and never a folder); a missing
/// file is not an error.
void RemoveFile(std::string_view name);

}  // namespace console
