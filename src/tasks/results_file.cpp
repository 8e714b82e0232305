#include "tasks/results_file.hpp"

#include "console/files.hpp"
#include "tasks/work.hpp"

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

std::int32_t ResultsChecksum() {
  std::int32_t value = 0;
  for (int line = Work.TaskLineCount; line >= 1; --line) {
    const Text<79>& text = Work.TaskList[line];
    if (text.Empty()) {
      value = WrapAdd(value, static_cast<std::int64_t>(line) * kEmptyLineFactor);
      continue;
    }
    if (text.Contains('$')) continue;
    for (int i = 1; i <= text.Length(); ++i) {
      std::int64_t factor = value % kModulus + kAddend;
      value = WrapAdd(value, static_cast<std::int64_t>(text[i]) * factor);
    }
  }
  return value;
}

std::string ResultsFileContents() {
  if (Work.TaskLineCount >= 2) {
    std::string errors = std::to_string(Work.ErrorCount);
    if (errors.size() > 5) errors.resize(5);
    Work.TaskList[Work.TaskLineCount - 1] = Text<79>("%MIINUS=" + errors);
  }
  std::string out;
  for (int line = 1; line <= Work.TaskLineCount; ++line) out += Work.TaskList[line].Str() + "\n";
  out += "$KS=" + std::to_string(ResultsChecksum()) + "\n";
  return out;
}

void SaveResults() {
  console::WriteFileSafely(Work.ResultsFileName.Str(), ResultsFileContents());
}

void LeaveResultsFile() {
  const std::string name = Work.ResultsFileName.Str();
  if (name.empty()) return;
  if (Work.ResultsFileReady)
    SaveResults();
  else if (Work.NewResultsFile && console::IsEmptyFile(name))
    console::RemoveFile(name);
}

}  // namespace tasks
