/*
 * Keeps equal-sized records in an unnamed scratch file and finds each one by multiplying its
 * number by the record size. Creation fills the file with copies of one record, so every number
 * from 0 up to the count can be read before it is written. Reads and writes name their own offset,
 * so they share no file position. The descriptor has one holder at a time, and -1 means none.
 */
#include "console/record_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "base/cp437.hpp"
#include "console/errors.hpp"
#include "console/files.hpp"

namespace console {
namespace {

std::string Reason() {
  return std::strerror(errno);
}

// The index is widened before the multiplication, so the product is formed in off_t: record 3 of
// 80 bytes starts at 240. No upper bound is tested here.
off_t OffsetOf(const RecordFile& file, long index, std::string_view what) {
  if (index < 0) throw IoError(file.shown, std::string(what) + " before the first record");
  return static_cast<off_t>(index) * file.recordSize;
}

void WriteAllAt(int fd, std::string_view bytes, off_t at, const std::string& shown) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
    // An interrupted call is repeated; a short write goes on from where it stopped.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw IoError(shown, n < 0 ? Reason() : "nothing written");
    done += static_cast<size_t>(n);
  }
}

}  // namespace

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd(std::exchange(other.fd, -1)),
      recordSize(other.recordSize),
      shown(std::move(other.shown)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  // Without this test, self-assignment would close the descriptor and then keep its number.
  if (this != &other) {
    if (fd >= 0) ::close(fd);
    fd = std::exchange(other.fd, -1);
    recordSize = other.recordSize;
    shown = std::move(other.shown);
  }
  return *this;
}

RecordFile::~RecordFile() {
  if (fd >= 0) ::close(fd);
}

RecordFile CreateScratchRecordFile(std::string_view shown, std::string_view record, long count) {
  // Holds the descriptor once it is open, so a throw while filling closes it.
  RecordFile file;
  file.shown = cp437::ToUtf8(shown);
  file.recordSize = static_cast<int>(record.size());
  file.fd = OpenScratchFile(shown);
  // Written in chunks of whole records: a wide canvas runs to megabytes.
  constexpr long kRecordsPerChunk = 512;
  std::string chunk;
  for (long i = 0; i < kRecordsPerChunk && i < count; ++i) chunk += record;
  long written = 0;
  while (written < count) {
    // For a count of 600 this gives 512, then 88.
    const long n = std::min(kRecordsPerChunk, count - written);
    WriteAllAt(file.fd, std::string_view(chunk).substr(0, n * record.size()),
               OffsetOf(file, written, "writing"), file.shown);
    written += n;
  }
  return file;
}

std::string ReadRecord(const RecordFile& file, long index) {
  std::string record(static_cast<size_t>(file.recordSize), '\0');
  const off_t at = OffsetOf(file, index, "reading");
  size_t done = 0;
  while (done < record.size()) {
    ssize_t n =
        ::pread(file.fd, record.data() + done, record.size() - done, at + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw IoError(file.shown, Reason());
    // Also reached when the file ends in the middle of the record.
    if (n == 0) throw IoError(file.shown, "record " + std::to_string(index) + " is missing");
    done += static_cast<size_t>(n);
  }
  return record;
}

void WriteRecord(const RecordFile& file, long index, std::string_view record) {
  if (record.size() != static_cast<size_t>(file.recordSize))
    throw std::logic_error("a record of the wrong size for " + file.shown);
  WriteAllAt(file.fd, record, OffsetOf(file, index, "writing"), file.shown);
}

void CloseRecordFile(RecordFile& file) {
  if (file.fd < 0) return;
  // Cleared first, so that the destructor does not close the same number again when this close
  // fails.
  const int fd = std::exchange(file.fd, -1);
  if (::close(fd) != 0) throw IoError(file.shown, Reason());
}

}  // namespace console
