// Scratch files of fixed-size records in the program's folder, read and written in place by
// record number, as the printout's canvas uses them. A scratch file has no name in the folder:
// it goes with the program, however the program ends, and no file of the student's is touched.
#pragma once

#include <string>
#include <string_view>

namespace console {

/// An open file of records of one size. Closing is the holder's (CloseRecordFile); a file still
/// open when its holder goes is closed then, without a report.
struct RecordFile {
  int fd = -1;
  int recordSize = 0;
  /// The file's name as the program shows it (UTF-8).
  std::string shown;

  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  ~RecordFile();
};

/// Makes a scratch file holding count copies of record, open for reading and writing; shown is
/// the name it is reported by. IoError on failure.
RecordFile CreateScratchRecordFile(std::string_view shown, std::string_view record, long count);
/// Record number index (from 0). IoError when it cannot be read whole.
std::string ReadRecord(const RecordFile& file, long index);
/// Writes record number index (from 0) in place; record is exactly one record long. IoError on
/// failure.
void WriteRecord(const RecordFile& file, long index, std::string_view record);
/// Closes the file. IoError when the system reports a failure.
void CloseRecordFile(RecordFile& file);

}  // namespace console
