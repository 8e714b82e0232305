// Fuzzes the reading of a task file with arbitrary bytes, as a new results file is made from
// it: the reading of a file in the code page (or converted from UTF-8) never fails, the results
// file saved with the error and name lines reads back as the same task list, and every goal that
// choosing a task lets through can be worked on.
#include <cstddef>
#include <cstdint>
#include <string>

#include "task_list_checks.hpp"
#include "tasks/task_notation.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz_checks::Expect;
  fuzz_checks::SetUpOnce();
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // As the program takes a task file: UTF-8 converted to the code page, or refused, and the
  // ASCII forms of its goals read as symbols (which never makes a line longer).
  const tasks::TaskFileText read = tasks::ReadTaskFileText(bytes);
  Expect(read.bytes.size() <= read.read.bytes.size() &&
         read.bytes.size() + static_cast<size_t>(read.asciiForms) >= read.read.bytes.size());
  if (read.read.refusedLine != 0) return 0;
  session::WorkState work;
  Expect(fuzz_checks::Read(work, read.bytes, true) == tasks::ListReading::Read);
  Expect(work.TaskLineCount <= tasks::kMaxTaskFileLines);
  fuzz_checks::ExerciseTaskLines(work);
  // As a new results file is completed: the error line and the student's name.
  work.ErrorCount = 0;
  work.TaskList[++work.TaskLineCount] = "%MIINUS=0";
  work.TaskList[++work.TaskLineCount] = "%STUDENT=Ann";
  fuzz_checks::ExpectSavedFileReadsBack(work);
  return 0;
}
