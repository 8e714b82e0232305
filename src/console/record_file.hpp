// Files of fixed-size records in the program's folder, read and written in place by record
// number, as the printout's scratch canvas uses them.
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

/// Creates the file (emptying an existing one) holding count copies of record, and closes it.
/// IoError on failure.
void CreateRecordFile(std::string_view name, std::string_view record, long count);
/// Opens an existing file of records of recordSize bytes for reading and writing. IoError on
/// failure.
RecordFile OpenRecordFile(std::string_view name, int recordSize);
/// Record number index (from 0). IoError when it cannot be read whole.
std::string ReadRecord(const RecordFile& file, long index);
/// Writes record number index (from 0) in place; record is exactly one record long. IoError on
/// failure.
void WriteRecord(const RecordFile& file, long index, std::string_view record);
/// Closes the file. IoError when the system reports a failure.
void CloseRecordFile(RecordFile& file);

}  // namespace console
