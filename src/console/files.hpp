// The program's one seam to the file system.
//
// Every file of the program lives in one folder: the current folder, or the folder a test
// session sets. Names are CP437 texts as the student typed them; on disk they are UTF-8.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace console {

/// The folder the program's files are looked for in (the current folder unless set).
void SetFileFolder(const std::filesystem::path& folder);
/// The path of a file of the program's folder.
std::filesystem::path PathOf(std::string_view name);

/// True when the name is a plain file name of the program's folder: not empty, no path
/// separator, not "." or "..".
bool IsPlainFileName(std::string_view name);

/// Whether the file can be opened for reading.
bool FileCanBeOpened(std::string_view name);
/// Reads the whole file; false when it cannot be opened. A read failure after opening throws
/// IoError.
bool ReadWholeFile(std::string_view name, std::string& contents);
/// Why the file cannot be opened for reading, in the operating system's words.
std::string OpenFailureReason(std::string_view name);
/// Splits file contents into lines; line ends are LF or CR LF, and a last line without a line
/// end counts as a line.
std::vector<std::string> SplitLines(const std::string& contents);

/// Replaces the file's contents so that no partial file is ever left behind: the new contents
/// go to a file beside it, are flushed to disk and renamed over the old one. IoError on failure.
void WriteFileSafely(std::string_view name, std::string_view contents);
/// Creates the file or empties it. IoError on failure.
void CreateEmptyFile(std::string_view name);
/// Deletes the file; a missing file is not an error.
void RemoveFile(std::string_view name);

}  // namespace console
