/*
 * Turns the task list held in the work state into the results file's bytes. Building the contents
 * also changes that list: the error line is refreshed first, so the checksum computed afterwards
 * covers the text really written.
 */
#include "tasks/results_file.hpp"

#include "console/files.hpp"

namespace tasks {
namespace {

constexpr std::int32_t kEmptyLineFactor = 7;
constexpr std::int32_t kModulus = 97;
constexpr std::int32_t kAddend = 5;

// Two's-complement arithmetic that wraps on overflow, as the checksum is defined.
std::int32_t WrapAdd(std::int32_t a, std::int64_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

std::int32_t ResultsChecksum(const session::WorkState& work) {
  std::int32_t value = 0;
  for (int line = work.TaskLineCount; line >= 1; --line) {
    const base::Text<79>& text = work.TaskList[line];
    if (text.Empty()) {
      value = WrapAdd(value, static_cast<std::int64_t>(line) * kEmptyLineFactor);
      continue;
    }
    if (text.Contains('$')) continue;
    for (int i = 1; i <= text.Length(); ++i) {
      // The running value feeds the factor, so order matters: from 0, "AB" gives 65 * 5 = 325,
      // then 325 % 97 + 5 = 39 and 325 + 66 * 39 = 2899. After a wrap the value, and so the
      // factor, can be negative.
      std::int64_t factor = value % kModulus + kAddend;
      value = WrapAdd(value, static_cast<std::int64_t>(text[i]) * factor);
    }
  }
  return value;
}

std::string ResultsFileContents(session::WorkState& work) {
  // With a single line the index would be 0, which is never written out.
  if (work.TaskLineCount >= 2) {
    std::string errors = std::to_string(work.ErrorCount);
    if (errors.size() > 5) errors.resize(5);
    work.TaskList[work.TaskLineCount - 1] = base::Text<79>("%MIINUS=" + errors);
  }
  std::string out;
  for (int line = 1; line <= work.TaskLineCount; ++line) out += work.TaskList[line].Str() + "\n";
  out += "$KS=" + std::to_string(ResultsChecksum(work)) + "\n";
  return out;
}

void SaveResults(session::WorkState& work) {
  console::WriteFileSafely(work.ResultsFileName.Str(), ResultsFileContents(work));
}

void LeaveResultsFile(session::WorkState& work) {
  const std::string name = work.ResultsFileName.Str();
  if (name.empty()) return;
  // Until the list is ready, saving would replace the file's contents with an unfinished list.
  if (work.ResultsFileReady)
    SaveResults(work);
  else if (work.NewResultsFile && console::IsEmptyFile(name))
    console::RemoveFile(name);
}

}  // namespace tasks
