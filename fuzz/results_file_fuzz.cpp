// Fuzzes the reading of a results file with arbitrary bytes. A file the reader accepts must
// save and read back as the same task list. Since random bytes seldom carry a matching checksum,
// each input is also read with its lines closed by their own checksum line: it must not be
// refused as changed unless the lines themselves hold what the program never writes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/files.hpp"
#include "task_list_checks.hpp"

namespace {

using fuzz_checks::Expect;
using fuzz_checks::Read;
using tasks::ListReading;

// The input's lines up to a checksum line, each ended by a line feed.
std::string LinesBeforeChecksum(const std::string& bytes) {
  std::string out;
  for (const std::string& line : console::SplitLines(bytes)) {
    if (line.rfind("$KS=", 0) == 0) break;
    out += line + "\n";
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_checks::SetUpOnce();
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  session::WorkState work;
  if (Read(work, bytes, false) == ListReading::Read) {
    fuzz_checks::ExerciseTaskLines(work);
    fuzz_checks::ExpectSavedFileReadsBack(work);
  }

  const std::string lines = LinesBeforeChecksum(bytes);
  const ListReading unsigned_ = Read(work, lines, false);
  Expect(unsigned_ != ListReading::Read);
  const std::string signed_ = lines + "$KS=" + std::to_string(tasks::ResultsChecksum(work)) + "\n";
  const ListReading reading = Read(work, signed_, false);
  Expect((reading == ListReading::Changed) == (unsigned_ == ListReading::Changed));
  if (reading == ListReading::Read) {
    fuzz_checks::ExerciseTaskLines(work);
    fuzz_checks::ExpectSavedFileReadsBack(work);
  }
  return 0;
}
